#include "ui/forms/TDBDateTimeEditEh.h"

#include "ui/forms/ConnectGuarded.h"

TDBDateTimeEditEh::TDBDateTimeEditEh(QWidget* parent)
    : TFieldBoundControl(
          parent, [this](const QVariant& value) { SetAsDate(value); },
          [this](const TField& field) { return field.Kind() == TFieldKind::DateTime ? AsDateTime() : AsDate(); })
{
    ConnectGuarded(this, &TqmNullableDateEdit::ValueChanged, this, [this] { m_link.WriteOrShow(); });
}
