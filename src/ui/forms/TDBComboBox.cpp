#include "ui/forms/TDBComboBox.h"

#include "data/ValueText.h"
#include "ui/forms/ConnectGuarded.h"

#include <QFocusEvent>

TDBComboBox::TDBComboBox(QWidget* parent)
    : TFieldBoundControl(
          parent, [this](const QVariant& value) { Show(value); },
          [this](const TField& field) { return ParseFieldText(currentText(), field.Kind()); })
{
    ConnectGuarded(this, &QComboBox::activated, this, [this] { m_link.WriteOrShow(); });
}

void TDBComboBox::FieldBound()
{
    SetMaxLength(Field() ? Field()->MaxLength() : 0);
}

// A text that is not in the list shows as typed in an editable box, as no entry otherwise.
void TDBComboBox::Show(const QVariant& value)
{
    const QString text = Field() ? Field()->DisplayText(value) : QString();
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text));
}

void TDBComboBox::focusOutEvent(QFocusEvent* event)
{
    TqmComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        m_link.WriteOrShow();
}
