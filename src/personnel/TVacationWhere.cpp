#include "personnel/TVacationWhere.h"

#include "data/TDatabase.h"

TVacationWhere::TVacationWhere()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"));
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"));
    for (const char* name : {"EmpCode", "EmpName", "Typ"})
        AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true);
    for (const char* name : {"Bgndate1", "Bgndate2", "Endate1", "Endate2"})
        AddField(TFieldKind::Date, QLatin1String(name));
    for (const char* name : {"Sanctionman", "Remarks"})
        AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true);
    Reset();
}

QString TVacationWhere::Conditions(const TDatabase& db) const
{
    return TWhereBuilder(db)
        .KeyEquals(QStringLiteral("v.Id"), Value(QStringLiteral("Id")))
        .KeyEquals(QStringLiteral("v.EmpId"), Value(QStringLiteral("EmpId")))
        .Contains(QStringLiteral("ej.Code"), Text(QStringLiteral("EmpCode")))
        .Contains(QStringLiteral("e.Name"), Text(QStringLiteral("EmpName")))
        .Equals(QStringLiteral("v.Typ"), Text(QStringLiteral("Typ")))
        .DateFrom(QStringLiteral("v.Bgndate"), Date(QStringLiteral("Bgndate1")))
        .DateTo(QStringLiteral("v.Bgndate"), Date(QStringLiteral("Bgndate2")))
        .DateFrom(QStringLiteral("v.Endate"), Date(QStringLiteral("Endate1")))
        .DateTo(QStringLiteral("v.Endate"), Date(QStringLiteral("Endate2")))
        .Equals(QStringLiteral("v.Sanctionman"), Text(QStringLiteral("Sanctionman")))
        .Contains(QStringLiteral("v.Remarks"), Text(QStringLiteral("Remarks")))
        .Text();
}
