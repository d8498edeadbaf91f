#include "ui/forms/TDBEdit.h"

#include "data/TCustomWhere.h"
#include "data/ValueText.h"
#include "ui/forms/TFocusColour.h"

#include <QFocusEvent>

TDBEdit::TDBEdit(QWidget* parent)
    : TqmEdit(parent),
      m_link([this](const QVariant& value) { setText(Field() ? Field()->DisplayText(value) : QString()); },
             [this](const TField& field) { return ParseFieldText(text(), field.Kind()); })
{
    FocusColour()->SetReadOnlyColour(QColor());
}

void TDBEdit::SetDataField(TDataSet* dataSet, const QString& fieldName)
{
    m_link.Bind(dataSet, fieldName);
    const TFieldKind kind = Field() ? Field()->Kind() : TFieldKind::WideString;
    SetEditType(kind == TFieldKind::Integer ? etInteger : kind == TFieldKind::Float ? etNumber : etFree);
    const int length = Field() ? Field()->MaxLength() : 0;
    setMaxLength(length > 0 ? length : kNoMaxLength);
}

void TDBEdit::SetDataField(TCustomWhere& criteria, const QString& fieldName)
{
    SetDataField(&criteria.DataSet(), fieldName);
}

// A text that does not convert is reported at once and stays for correcting.
void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    TqmEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        m_link.WriteOrShow();
}
