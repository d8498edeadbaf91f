#include "hr/TEmpjoinWhere.h"

#include "data/TWhereBuilder.h"

TEmpjoinWhere::TEmpjoinWhere()
{
    AddFieldDef(TFieldKind::Date, QStringLiteral("Joindate1"), 0, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("Joindate2"), 0, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("EmployType"), 50, true);
    for (const char* name :
         {"JoinDeptId", "JoinDuty", "EmpCode", "ComeFrom", "Joinmarks", "Empname", "Jobname", "Linktel"})
        AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("Faceday1"), 0, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("Faceday2"), 0, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Faceman"), 50, true);
    Reset();
}

TField* TEmpjoinWhere::JoinDeptIdFld() const
{
    return DataSet().FieldByName(QStringLiteral("JoinDeptId"));
}

QString TEmpjoinWhere::Conditions(const TDatabase& db) const
{
    return TWhereBuilder(db)
        .DateFrom(QStringLiteral("ji.JoinDate"), Date(QStringLiteral("Joindate1")))
        .DateTo(QStringLiteral("ji.JoinDate"), Date(QStringLiteral("Joindate2")))
        .Equals(QStringLiteral("ji.EmployType"), Text(QStringLiteral("EmployType")))
        .StartsWith(QStringLiteral("ji.JoinDeptId"), Text(QStringLiteral("JoinDeptId")))
        .Equals(QStringLiteral("ji.JoinDuty"), Text(QStringLiteral("JoinDuty")))
        .Contains(QStringLiteral("ji.Code"), Text(QStringLiteral("EmpCode")))
        .Equals(QStringLiteral("ji.ComeFrom"), Text(QStringLiteral("ComeFrom")))
        .Contains(QStringLiteral("ji.Joinmarks"), Text(QStringLiteral("Joinmarks")))
        .Contains(QStringLiteral("e.Name"), Text(QStringLiteral("Empname")))
        .Contains(QStringLiteral("b.JobName"), Text(QStringLiteral("Jobname")))
        .Contains(QStringLiteral("e.Tel"), Text(QStringLiteral("Linktel")))
        .DateFrom(QStringLiteral("a.Faceday"), Date(QStringLiteral("Faceday1")))
        .DateTo(QStringLiteral("a.Faceday"), Date(QStringLiteral("Faceday2")))
        .Equals(QStringLiteral("a.Faceman"), Text(QStringLiteral("Faceman")))
        .Text();
}
