#include "data/TCustomWhere.h"

TCustomWhere::TCustomWhere() = default;

void TCustomWhere::Reset()
{
    if (!m_dataSet->Active())
        m_dataSet->CreateDataSet();
    m_dataSet->Cancel();
    m_dataSet->Append();
}

void TCustomWhere::FlushEdits()
{
    m_dataSet->FlushEdits();
}

QString TCustomWhere::ConditionsOf(TCustomWhere* criteria, const TDatabase& db, TDBParameters* params)
{
    if (!criteria)
        return {};
    criteria->FlushEdits();
    const QString conditions = criteria->Conditions(db);
    if (params)
        *params = criteria->Parameters();
    return conditions;
}

QVariant TCustomWhere::Value(const QString& name) const
{
    return m_dataSet->FieldByName(name)->Value();
}

void TCustomWhere::SetValue(const QString& name, const QVariant& value)
{
    m_dataSet->FieldByName(name)->SetValue(value);
}
