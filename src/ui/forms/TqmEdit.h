#pragma once

#include <QColor>
#include <QLineEdit>
#include <QVariant>

class TFocusColour;

// QLineEdit's own maximum length, which stands for no limit.
constexpr int kNoMaxLength = 32767;

// What an edit box accepts from the keyboard: any key, a decimal number without sign, digits.
enum TEditType
{
    etFree,
    etNumber,
    etInteger
};

// The program's edit box: painted in ColorOnEnter while it has the focus, Enter moves to
// the next field (Shift+Enter to the previous) when TabOnEnter is set, number boxes refuse
// other keys and pasted text, and the text reads and writes typed values. Alignment is
// QLineEdit's own alignment.
class TqmEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TqmEdit(QWidget* parent = nullptr);

    TEditType EditType() const { return m_editType; }
    void SetEditType(TEditType type);
    QColor ColorOnEnter() const;
    void SetColorOnEnter(const QColor& colour);
    bool TabOnEnter() const { return m_tabOnEnter; }
    void SetTabOnEnter(bool on) { m_tabOnEnter = on; }
    TFocusColour* FocusColour() const { return m_focusColour; }

    // An empty box reads 0; writing 0 empties the box. Unconvertible text raises TQmError.
    double AsDouble() const;
    void SetAsDouble(double value);
    int AsInteger() const;
    void SetAsInteger(int value);
    // AsInteger for a value the user typed: a refusal leaves the focus in the box.
    int ReadInteger();
    // A date or null (empty box); writing accepts a date, a date-time or a date text.
    QVariant AsDate() const;
    void SetAsDate(const QVariant& value);
    // A number or null (empty box); writing null empties the box.
    QVariant AsVariant() const;
    void SetAsVariant(const QVariant& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool AcceptsKey(const QKeyEvent& event) const;

    TEditType m_editType = etFree;
    bool m_tabOnEnter = true;
    TFocusColour* m_focusColour;
};
