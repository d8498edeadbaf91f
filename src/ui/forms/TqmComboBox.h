#pragma once

#include <QComboBox>

class TFocusColour;

// The program's drop-down: aqua while it has the focus, Enter moves to the next field
// (Shift+Enter to the previous), and typed text is never completed from the list.
class TqmComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TqmComboBox(QWidget* parent = nullptr);

    TFocusColour* FocusColour() const { return m_focusColour; }
    // The most characters an editable box takes (0: no limit), also when it is made
    // editable later.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int length);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void ApplyMaxLength();

    TFocusColour* m_focusColour;
    int m_maxLength = 0;
};
