/*
 * Lists the joining register's criteria, each with its match kind, field name, SQL column and
 * width, then resets them. JoinDeptIdFld finds the department criterion by its field name, so the
 * list's department box can set it.
 */
#include "hr/TEmpjoinWhere.h"

TEmpjoinWhere::TEmpjoinWhere()
{
    using M = Match;
    List({{M::DateRange, "Joindate", "ji.JoinDate"},
          {M::Equals, "EmployType", "ji.EmployType", 50},
          {M::StartsWith, "JoinDeptId", "ji.JoinDeptId", 50},
          {M::Equals, "JoinDuty", "ji.JoinDuty", 50},
          {M::Contains, "EmpCode", "ji.Code", 50},
          {M::Equals, "ComeFrom", "ji.ComeFrom", 50},
          {M::Contains, "Joinmarks", "ji.Joinmarks", 50},
          {M::Contains, "Empname", "e.Name", 50},
          {M::Contains, "Jobname", "b.JobName", 50},
          {M::Contains, "Linktel", "e.Tel", 50},
          {M::DateRange, "Faceday", "a.Faceday"},
          {M::Equals, "Faceman", "a.Faceman", 50}});
    Reset();
}

TField* TEmpjoinWhere::JoinDeptIdFld() const
{
    return DataSet().FieldByName(QStringLiteral("JoinDeptId"));
}
