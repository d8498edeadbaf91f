#include "personnel/TPostmoveWhere.h"

#include "data/TDatabase.h"

TPostmoveWhere::TPostmoveWhere()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"));
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("EmpCode"), 20, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("EmpName"), 30, true);
    AddFieldDef(TFieldKind::Date, QStringLiteral("MoveDate1"), -1, true, QStringLiteral("开始日期"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("MoveDate2"), -1, true, QStringLiteral("截止日期"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Dept1"), 20, true, QStringLiteral("调前部门"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Dept2"), 20, true, QStringLiteral("调后部门"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Duty1"), 20, true, QStringLiteral("调前职务"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Duty2"), 20, true, QStringLiteral("调后职务"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Sanctionman"), 20, true, QStringLiteral("批准人"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("MoveReason"), 250, true, QStringLiteral("调动原因"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("MoveNote"), 250, true, QStringLiteral("备注"));
    Reset();
}

QString TPostmoveWhere::Conditions(const TDatabase& db) const
{
    return TWhereBuilder(db)
        .KeyEquals(QStringLiteral("p.Id"), Value(QStringLiteral("Id")))
        .KeyEquals(QStringLiteral("p.EmpId"), Value(QStringLiteral("EmpId")))
        .Contains(QStringLiteral("ej.Code"), Text(QStringLiteral("EmpCode")))
        .Contains(QStringLiteral("e.Name"), Text(QStringLiteral("EmpName")))
        .DateFrom(QStringLiteral("p.MoveDate"), Date(QStringLiteral("MoveDate1")))
        .DateTo(QStringLiteral("p.MoveDate"), Date(QStringLiteral("MoveDate2")))
        .Contains(QStringLiteral("p.DeptName1"), Text(QStringLiteral("Dept1")))
        .Contains(QStringLiteral("p.DeptName2"), Text(QStringLiteral("Dept2")))
        .Contains(QStringLiteral("p.Duty1"), Text(QStringLiteral("Duty1")))
        .Contains(QStringLiteral("p.Duty2"), Text(QStringLiteral("Duty2")))
        .Equals(QStringLiteral("p.Sanctionman"), Text(QStringLiteral("Sanctionman")))
        .Contains(QStringLiteral("p.MoveReason"), Text(QStringLiteral("MoveReason")))
        .Contains(QStringLiteral("p.MoveNote"), Text(QStringLiteral("MoveNote")))
        .Text();
}
