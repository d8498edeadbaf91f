#include "hr/TTestWhere.h"

#include "data/TWhereBuilder.h"

TTestWhere::TTestWhere()
{
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Id"), 0, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("EmpId"), 0, true);
    for (const char* name : {"EmpCode", "EmpName", "TesType", "TesTerm"})
        AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("Testday1"), 0, true, QStringLiteral("考核日期"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("Testday2"), 0, true, QStringLiteral("截止日期"));
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Tesmark1"), 0, true, QStringLiteral("考核成绩"));
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Tesmark2"), 0, true, QStringLiteral("至"));
    for (const char* name : {"Tesgrade", "TesOpinion", "Tesman", "Tesnote"})
        AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true);
    Reset();
}

QString TTestWhere::Conditions(const TDatabase& db) const
{
    return TWhereBuilder(db)
        .KeyEquals(QStringLiteral("r.Id"), Value(QStringLiteral("Id")))
        .KeyEquals(QStringLiteral("r.EmpId"), Value(QStringLiteral("EmpId")))
        .Contains(QStringLiteral("ej.Code"), Text(QStringLiteral("EmpCode")))
        .Contains(QStringLiteral("e.Name"), Text(QStringLiteral("EmpName")))
        .Equals(QStringLiteral("r.TesType"), Text(QStringLiteral("TesType")))
        .Contains(QStringLiteral("r.TesTerm"), Text(QStringLiteral("TesTerm")))
        .DateFrom(QStringLiteral("r.Testday"), Date(QStringLiteral("Testday1")))
        .DateTo(QStringLiteral("r.Testday"), Date(QStringLiteral("Testday2")))
        .NumberFrom(QStringLiteral("r.Tesmark"), Value(QStringLiteral("Tesmark1")))
        .NumberTo(QStringLiteral("r.Tesmark"), Value(QStringLiteral("Tesmark2")))
        .Equals(QStringLiteral("r.Tesgrade"), Text(QStringLiteral("Tesgrade")))
        .Contains(QStringLiteral("r.TesOpinion"), Text(QStringLiteral("TesOpinion")))
        .Equals(QStringLiteral("r.Tesman"), Text(QStringLiteral("Tesman")))
        .Contains(QStringLiteral("r.Tesnote"), Text(QStringLiteral("Tesnote")))
        .Text();
}
