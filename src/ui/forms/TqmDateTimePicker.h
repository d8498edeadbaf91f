#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QVariant>

class TFocusColour;

// The program's date picker: shows yyyy-MM-dd with a drop-down calendar whose year and month
// are chosen directly, keeps the time of the value it was given, aqua while it has the focus.
// A new picker shows the current date-time. It always holds a value: writing null shows the
// current date-time again.
// Typing a digit starts a typed date: from the year when the whole text or the year is
// selected, else from the section under the cursor. The date is typed whole (1990-03-07,
// 1990/3/7, 19900307; the separators are written as the sections fill), and taken when the
// day is complete, at Enter or when the focus leaves; sections not typed keep their value.
// An impossible date is refused with " 不是有效的日期." and the box shows its value again.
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
    // The date being typed, as shown ("1990-3-"); empty while none is.
    QString TypedText() const { return m_typed; }

signals:
    // A typed date was taken (also when it equals the date shown before).
    void DateTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void BuildCalendar();
    void StartTyping();
    void TypeCharacter(QChar c);
    // Takes the typed date; false (the value shown again, a message given) when it is no date.
    bool CommitTyped();
    void ShowText(const QString& text);
    // Shows the value again after a typed text.
    void ShowValue();

    TFocusColour* m_focusColour;
    QString m_typed;
    QDate m_before;
};
