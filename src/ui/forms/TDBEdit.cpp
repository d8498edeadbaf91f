#include "ui/forms/TDBEdit.h"

#include "data/ValueText.h"
#include "ui/forms/TFocusColour.h"

#include <QFocusEvent>

TDBEdit::TDBEdit(QWidget* parent)
    : TFieldBoundControl(
          parent, [this](const QVariant& value) { setText(Field() ? Field()->DisplayText(value) : QString()); },
          [this](const TField& field) { return ParseFieldText(text(), field.Kind()); })
{
    FocusColour()->SetReadOnlyColour(QColor());
}

void TDBEdit::FieldBound()
{
    const TFieldKind kind = Field() ? Field()->Kind() : TFieldKind::WideString;
    SetEditType(kind == TFieldKind::Integer ? etInteger : kind == TFieldKind::Float ? etNumber : etFree);
    const int length = Field() ? Field()->MaxLength() : 0;
    setMaxLength(length > 0 ? length : kNoMaxLength);
}

// A text that does not convert is reported at once and stays for correcting.
void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    TqmEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        m_link.WriteOrShow();
}
