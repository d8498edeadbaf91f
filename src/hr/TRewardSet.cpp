#include "hr/TRewardSet.h"

TRewardSet::TRewardSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, true, QStringLiteral("Id"));
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("EmpCode"), 20, true, QStringLiteral("档案号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpName"), 30, true, QStringLiteral("姓名"));
    AddField(TFieldKind::WideString, QStringLiteral("Title"), 10, true, QStringLiteral("奖惩类别"));
    AddField(TFieldKind::Memo, QStringLiteral("Contents"), -1, true, QStringLiteral("奖惩内容"));
    AddField(TFieldKind::WideString, QStringLiteral("Reasons"), 150, true, QStringLiteral("奖惩原因"));
    AddField(TFieldKind::Date, QStringLiteral("GrantDate"), -1, true, QStringLiteral("奖惩日期"));
    AddField(TFieldKind::Date, QStringLiteral("CancelDate"), -1, true, QStringLiteral("撤消日期"));
    AddField(TFieldKind::WideString, QStringLiteral("CancelReason"), 150, true, QStringLiteral("撤消原因"));
    AddField(TFieldKind::WideString, QStringLiteral("SanctionDept"), 50, true, QStringLiteral("批准部门"));
    AddField(TFieldKind::WideString, QStringLiteral("Sanctionman"), 30, true, QStringLiteral("批准人"));
    AddField(TFieldKind::WideString, QStringLiteral("Notes"), 250, true, QStringLiteral("备注"));
}

QString TRewardSet::BaseSql() const
{
    return QStringLiteral("select r.*, ej.Code as EmpCode, e.Name as EmpName from rewards r, employee e, empjoin ej "
                          "where r.EmpId=e.Id and ej.EmpId=e.Id %s");
}

QString TRewardSet::UpdateSql() const
{
    return QStringLiteral("update rewards set EmpId=:EmpId, Title=:Title, Contents=:Contents, Reasons=:Reasons, "
                          "GrantDate=:GrantDate, CancelDate=:CancelDate, CancelReason=:CancelReason, "
                          "SanctionDept=:SanctionDept, Sanctionman=:Sanctionman, Notes=:Notes where Id=:Id");
}

QString TRewardSet::InsertSql() const
{
    return QStringLiteral("insert into rewards(EmpId, Title, Contents, Reasons, GrantDate, CancelDate, CancelReason, "
                          "SanctionDept, Sanctionman, Notes, Id )values(:EmpId, :Title, :Contents, :Reasons, "
                          ":GrantDate, :CancelDate, :CancelReason, :SanctionDept, :Sanctionman, :Notes, :Id)");
}

void TRewardSet::ReadRecord(RReward& r) const
{
    const auto text = [this](const char* name) { return FieldByName(QLatin1String(name))->AsString(); };
    r.Id = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.EmpId = FieldByName(QStringLiteral("EmpId"))->AsInteger();
    r.EmpCode = text("EmpCode");
    r.EmpName = text("EmpName");
    r.Title = text("Title");
    r.Contents = text("Contents");
    r.Reasons = text("Reasons");
    r.GrantDate = FieldByName(QStringLiteral("GrantDate"))->Value();
    r.CancelDate = FieldByName(QStringLiteral("CancelDate"))->Value();
    r.CancelReason = text("CancelReason");
    r.SanctionDept = text("SanctionDept");
    r.Sanctionman = text("Sanctionman");
    r.Notes = text("Notes");
}

void TRewardSet::WriteRecord(const RReward& r)
{
    const auto set = [this](const char* name, const QVariant& value) {
        FieldByName(QLatin1String(name))->SetValue(value);
    };
    set("Id", r.Id);
    set("EmpId", r.EmpId);
    set("EmpCode", r.EmpCode);
    set("EmpName", r.EmpName);
    set("Title", r.Title);
    set("Contents", r.Contents);
    set("Reasons", r.Reasons);
    set("GrantDate", r.GrantDate);
    set("CancelDate", r.CancelDate);
    set("CancelReason", r.CancelReason);
    set("SanctionDept", r.SanctionDept);
    set("Sanctionman", r.Sanctionman);
    set("Notes", r.Notes);
}
