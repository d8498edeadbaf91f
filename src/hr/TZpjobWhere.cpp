#include "hr/TZpjobWhere.h"

#include "data/TWhereBuilder.h"

TZpjobWhere::TZpjobWhere()
{
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Id"), 0, true);
    for (const char* name : {"JobName", "Requirement", "InviteWay", "ForDept"})
        AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Amount1"), 0, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Amount2"), 0, true);
    for (const char* name : {"Confirmday1", "Confirmday2", "Beginday1", "Beginday2", "Enday1", "Enday2"})
        AddFieldDef(TFieldKind::Date, QLatin1String(name), 0, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Notes"), 50, true);
    Reset();
}

QString TZpjobWhere::Conditions(const TDatabase& db) const
{
    return TWhereBuilder(db)
        .KeyEquals(QStringLiteral("Id"), Value(QStringLiteral("Id")))
        .Contains(QStringLiteral("JobName"), Text(QStringLiteral("JobName")))
        .Contains(QStringLiteral("Requirement"), Text(QStringLiteral("Requirement")))
        .Contains(QStringLiteral("InviteWay"), Text(QStringLiteral("InviteWay")))
        .Contains(QStringLiteral("ForDept"), Text(QStringLiteral("ForDept")))
        .NumberFrom(QStringLiteral("Amount"), Value(QStringLiteral("Amount1")))
        .NumberTo(QStringLiteral("Amount"), Value(QStringLiteral("Amount2")))
        .DateFrom(QStringLiteral("Confirmday"), Date(QStringLiteral("Confirmday1")))
        .DateTo(QStringLiteral("Confirmday"), Date(QStringLiteral("Confirmday2")))
        .DateFrom(QStringLiteral("Beginday"), Date(QStringLiteral("Beginday1")))
        .DateTo(QStringLiteral("Beginday"), Date(QStringLiteral("Beginday2")))
        .DateFrom(QStringLiteral("Enday"), Date(QStringLiteral("Enday1")))
        .DateTo(QStringLiteral("Enday"), Date(QStringLiteral("Enday2")))
        .Contains(QStringLiteral("Notes"), Text(QStringLiteral("Notes")))
        .Text();
}
