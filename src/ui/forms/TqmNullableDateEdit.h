#pragma once

#include <QVariant>
#include <QWidget>

class QCheckBox;
class TqmDateTimePicker;

// A date box that can be empty: a check box before a date picker. Cleared, it reads null
// and the picker is painted empty in the button-face colour (its date shows while it has
// the focus, so that the user can start from it); checked, it reads the picker's value on
// the window colour. Changing the date checks the box. A new box is cleared and holds the
// current date-time.
class TqmNullableDateEdit : public QWidget
{
    Q_OBJECT
public:
    explicit TqmNullableDateEdit(QWidget* parent = nullptr);

    QCheckBox* CheckBox() const { return m_check; }
    TqmDateTimePicker* Picker() const { return m_picker; }

    QVariant AsDate() const;
    QVariant AsDateTime() const;
    QVariant AsTime() const;
    // Null clears the check box; a date, a date-time or a date text is shown and checked.
    void SetAsDate(const QVariant& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The user checked, cleared or changed the date; writes from code do not signal.
    void ValueChanged();

private:
    void CheckChanged(bool checked);
    void DateChanged();
    void ShowDateText();

    QCheckBox* m_check;
    TqmDateTimePicker* m_picker;
    bool m_loading = false;
};
