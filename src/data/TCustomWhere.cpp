/*
 * Gives every criteria record its shared machinery. Reset opens the in-memory row for insertion,
 * and FlushEdits pulls pending control input into it. ConditionsOf and CountIn flush before
 * reading Conditions and Parameters, so a query sees what was typed.
 */
#include "data/TCustomWhere.h"

#include "data/TDatabase.h"

#include <QSqlQuery>

TCustomWhere::TCustomWhere() = default;

void TCustomWhere::Reset()
{
    // The data set is created only the first time; Cancel then drops the pending row's values and
    // Append starts a fresh all-null row in Insert state.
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
    // Flushing first matters: text still inside an editor would otherwise be missing from the
    // conditions.
    criteria->FlushEdits();
    const QString conditions = criteria->Conditions(db);
    if (params)
        *params = criteria->Parameters();
    return conditions;
}

int TCustomWhere::CountIn(TDatabase& db, const QString& tables)
{
    FlushEdits();
    // The conditions begin with " and ...", so tables must end with a where clause for the text to
    // join onto it.
    QSqlQuery q = db.OpenQuery(QStringLiteral("select count(*) %1%2").arg(tables, Conditions(db)), Parameters());
    return q.next() ? q.value(0).toInt() : 0;
}

QVariant TCustomWhere::Value(const QString& name) const
{
    return m_dataSet->FieldByName(name)->Value();
}

void TCustomWhere::SetValue(const QString& name, const QVariant& value)
{
    m_dataSet->FieldByName(name)->SetValue(value);
}
