#include "hr/TRewardWhere.h"

#include "data/TWhereBuilder.h"

TRewardWhere::TRewardWhere()
{
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Id"), 0, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("EmpId"), 0, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("EmpCode"), 50, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true);
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Title"), 10, true, QStringLiteral("奖惩类别"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Contents"), 150, true, QStringLiteral("奖惩内容"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Reasons"), 150, true, QStringLiteral("奖惩原因"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("GrantDate1"), 0, true, QStringLiteral("奖惩日期"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("GrantDate2"), 0, true, QStringLiteral("截止日期"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("CancelDate1"), 0, true, QStringLiteral("撤消日期"));
    AddFieldDef(TFieldKind::Date, QStringLiteral("CancelDate2"), 0, true, QStringLiteral("截止日期"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("CancelReason"), 150, true, QStringLiteral("撤消原因"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("SanctionDept"), 50, true, QStringLiteral("批准部门"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Sanctionman"), 30, true, QStringLiteral("批准人"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("Notes"), 50, true, QStringLiteral("备注"));
    Reset();
}

QString TRewardWhere::Conditions(const TDatabase& db) const
{
    return TWhereBuilder(db)
        .KeyEquals(QStringLiteral("r.Id"), Value(QStringLiteral("Id")))
        .KeyEquals(QStringLiteral("r.EmpId"), Value(QStringLiteral("EmpId")))
        .Contains(QStringLiteral("ej.Code"), Text(QStringLiteral("EmpCode")))
        .Contains(QStringLiteral("e.Name"), Text(QStringLiteral("EmpName")))
        .Equals(QStringLiteral("r.Title"), Text(QStringLiteral("Title")))
        .Contains(QStringLiteral("r.Contents"), Text(QStringLiteral("Contents")))
        .Contains(QStringLiteral("r.Reasons"), Text(QStringLiteral("Reasons")))
        .DateFrom(QStringLiteral("r.GrantDate"), Date(QStringLiteral("GrantDate1")))
        .DateTo(QStringLiteral("r.GrantDate"), Date(QStringLiteral("GrantDate2")))
        .DateFrom(QStringLiteral("r.CancelDate"), Date(QStringLiteral("CancelDate1")))
        .DateTo(QStringLiteral("r.CancelDate"), Date(QStringLiteral("CancelDate2")))
        .Contains(QStringLiteral("r.CancelReason"), Text(QStringLiteral("CancelReason")))
        .Contains(QStringLiteral("r.SanctionDept"), Text(QStringLiteral("SanctionDept")))
        .Equals(QStringLiteral("r.Sanctionman"), Text(QStringLiteral("Sanctionman")))
        .Contains(QStringLiteral("r.Notes"), Text(QStringLiteral("Notes")))
        .Text();
}
