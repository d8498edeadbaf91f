#pragma once

#include <QDateTimeEdit>
#include <QVariant>

class TFocusColour;

// The program's date picker: shows yyyy-MM-dd with a drop-down calendar, keeps the time of
// the value it was given, aqua while it has the focus. A new picker shows the current
// date-time. It always holds a value: writing null shows the current date-time again.
class TqmDateTimePicker : public QDateTimeEdit
{
    Q_OBJECT
public:
    explicit TqmDateTimePicker(QWidget* parent = nullptr);

    TFocusColour* FocusColour() const { return m_focusColour; }

    QVariant AsDateTime() const { return dateTime(); }
    QVariant AsDate() const { return date(); }
    QVariant AsTime() const { return time(); }
    // Null: the current date-time; a date, a date-time or a date text: shown, time included.
    // Anything else raises TQmError "\"...\" 不是有效的日期.".
    void SetAsDateTime(const QVariant& value);
    void SetAsDate(const QVariant& value) { SetAsDateTime(value); }
    // Hidden, the date is held but not drawn: the box looks empty.
    void SetTextShown(bool shown);

private:
    TFocusColour* m_focusColour;
};
