#include "ui/forms/TqmComboBox.h"

#include "ui/forms/TFocusColour.h"

#include <QKeyEvent>
#include <QLineEdit>

TqmComboBox::TqmComboBox(QWidget* parent) : QComboBox(parent), m_focusColour(new TFocusColour(this)) {}

// QComboBox gives every new line edit a completer; it goes before the user can type.
void TqmComboBox::focusInEvent(QFocusEvent* event)
{
    if (lineEdit() && lineEdit()->completer())
        setCompleter(nullptr);
    QComboBox::focusInEvent(event);
}

void TqmComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    QComboBox::keyPressEvent(event);
}
