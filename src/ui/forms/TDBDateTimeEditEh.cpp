#include "ui/forms/TDBDateTimeEditEh.h"

#include "data/TCustomWhere.h"
#include "ui/forms/ConnectGuarded.h"

TDBDateTimeEditEh::TDBDateTimeEditEh(QWidget* parent)
    : TqmNullableDateEdit(parent),
      m_link([this](const QVariant& value) { SetAsDate(value); },
             [this](const TField& field) { return field.Kind() == TFieldKind::DateTime ? AsDateTime() : AsDate(); })
{
    ConnectGuarded(this, &TqmNullableDateEdit::ValueChanged, this, [this] { m_link.WriteOrShow(); });
}

void TDBDateTimeEditEh::SetDataField(TDataSet* dataSet, const QString& fieldName)
{
    m_link.Bind(dataSet, fieldName);
}

void TDBDateTimeEditEh::SetDataField(TCustomWhere& criteria, const QString& fieldName)
{
    m_link.Bind(&criteria.DataSet(), fieldName);
}
