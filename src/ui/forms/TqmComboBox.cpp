#include "ui/forms/TqmComboBox.h"

#include "ui/forms/TFocusColour.h"
#include "ui/forms/TqmEdit.h"

#include <QChildEvent>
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

void TqmComboBox::SetMaxLength(int length)
{
    m_maxLength = length;
    ApplyMaxLength();
}

// A box made editable gets a new line edit, which is polished before it is shown.
void TqmComboBox::childEvent(QChildEvent* event)
{
    QComboBox::childEvent(event);
    if (event->polished() && event->child() == lineEdit())
        ApplyMaxLength();
}

void TqmComboBox::ApplyMaxLength()
{
    if (lineEdit())
        lineEdit()->setMaxLength(m_maxLength > 0 ? m_maxLength : kNoMaxLength);
}
