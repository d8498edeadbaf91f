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

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TFocusColour* m_focusColour;
};
