#include "personnel/TPostmoveSet.h"

#include "data/TMessages.h"

#include <QSqlQuery>

namespace {

const QString kEmploymentFailed = QStringLiteral("更新empjoin失败, 没有返回成功的标志.");

} // namespace

TPostmoveSet::TPostmoveSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("EmpCode"), 50, true, QStringLiteral("档案号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
    AddField(TFieldKind::Date, QStringLiteral("MoveDate"), -1, true, QStringLiteral("调动日期"));
    AddField(TFieldKind::WideString, QStringLiteral("DeptId1"), 50, false, QStringLiteral("调前部门Id"));
    AddField(TFieldKind::WideString, QStringLiteral("DeptName1"), 250, true, QStringLiteral("调前部门"));
    AddField(TFieldKind::WideString, QStringLiteral("DeptId2"), 50, false, QStringLiteral("调后部门Id"));
    AddField(TFieldKind::WideString, QStringLiteral("DeptName2"), 250, true, QStringLiteral("调后部门"));
    AddField(TFieldKind::WideString, QStringLiteral("Duty1"), 50, true, QStringLiteral("调前职务"));
    AddField(TFieldKind::WideString, QStringLiteral("Duty2"), 50, true, QStringLiteral("调后职务"));
    AddField(TFieldKind::WideString, QStringLiteral("Sanctionman"), 50, true, QStringLiteral("批准人"));
    AddField(TFieldKind::WideString, QStringLiteral("MoveReason"), 250, true, QStringLiteral("调动原因"));
    AddField(TFieldKind::Memo, QStringLiteral("MoveNote"), -1, true, QStringLiteral("备注"));
}

QString TPostmoveSet::BaseSql() const
{
    return QStringLiteral("select p.*, ej.Code as EmpCode, e.Name as EmpName from postmove p, employee e, empjoin ej "
                          "where p.EmpId=e.Id and ej.EmpId=e.Id %s");
}

QString TPostmoveSet::UpdateSql() const
{
    return QStringLiteral(
        "update postmove set EmpId=:EmpId, MoveDate=:MoveDate, DeptId1=:DeptId1, DeptId2=:DeptId2, "
        "DeptName1=:DeptName1, DeptName2=:DeptName2, Duty1=:Duty1, Duty2=:Duty2, Sanctionman=:Sanctionman, "
        "MoveReason=:MoveReason, MoveNote=:MoveNote where Id=:Id");
}

QString TPostmoveSet::InsertSql() const
{
    return QStringLiteral(
        "insert into postmove(EmpId, MoveDate, DeptId1, DeptId2, DeptName1, DeptName2, Duty1, Duty2, Sanctionman, "
        "MoveReason, MoveNote, Id)values(:EmpId, :MoveDate, :DeptId1, :DeptId2, :DeptName1, :DeptName2, :Duty1, "
        ":Duty2, :Sanctionman, :MoveReason, :MoveNote, :Id)");
}

void TPostmoveSet::ReadRecord(RPostmove& r) const
{
    auto text = [this](const char* name) { return FieldByName(QLatin1String(name))->AsString(); };
    r.Id = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.EmpId = FieldByName(QStringLiteral("EmpId"))->AsInteger();
    r.EmpCode = text("EmpCode");
    r.EmpName = text("EmpName");
    r.MoveDate = FieldByName(QStringLiteral("MoveDate"))->Value();
    r.DeptId1 = text("DeptId1");
    r.DeptId2 = text("DeptId2");
    r.DeptName1 = text("DeptName1");
    r.DeptName2 = text("DeptName2");
    r.Duty1 = text("Duty1");
    r.Duty2 = text("Duty2");
    r.Sanctionman = text("Sanctionman");
    r.MoveReason = text("MoveReason");
    r.MoveNote = text("MoveNote");
}

void TPostmoveSet::WriteRecord(const RPostmove& r)
{
    auto set = [this](const char* name, const QVariant& value) { FieldByName(QLatin1String(name))->SetValue(value); };
    set("Id", r.Id);
    set("EmpId", r.EmpId);
    set("EmpCode", r.EmpCode);
    set("EmpName", r.EmpName);
    set("MoveDate", r.MoveDate);
    set("DeptId1", r.DeptId1);
    set("DeptId2", r.DeptId2);
    set("DeptName1", r.DeptName1);
    set("DeptName2", r.DeptName2);
    set("Duty1", r.Duty1);
    set("Duty2", r.Duty2);
    set("Sanctionman", r.Sanctionman);
    set("MoveReason", r.MoveReason);
    set("MoveNote", r.MoveNote);
}

bool TPostmoveSet::Save(RPostmove& record)
{
    TDatabase& db = Database();
    TTransaction transaction(db);
    const TDBParameters employee{DBParam("EmpId", record.EmpId)};
    if (!db.OpenQuery(QStringLiteral("select EmpId from empjoin where EmpId=:EmpId"), employee).next()) {
        ShowInfo(kEmploymentFailed);
        return false;
    }
    // The latest move decides the current post: only a save that changes which move is the
    // latest, or its destination or date, rewrites it (correcting an older move's note
    // leaves a post set since in the profile alone).
    auto latestMove = [&db, &employee] {
        QSqlQuery latest = db.OpenQuery(QStringLiteral("select top 1 Id, DeptId2, Duty2, MoveDate from postmove "
                                                       "where EmpId=:EmpId order by MoveDate desc, Id desc"),
                                        employee);
        QVariantList move;
        if (latest.next())
            move = {latest.value(0).toInt(), latest.value(1).toString(), latest.value(2).toString(),
                    latest.value(3).isNull() ? QVariant() : QVariant(latest.value(3).toDate())};
        return move;
    };
    const QVariantList before = latestMove();
    if (!TEntitySet::Save(record))
        return false;
    const QVariantList after = latestMove();
    if (!after.isEmpty() && after != before) {
        if (db.ExecSql(QStringLiteral("update empjoin set DutyDeptId=:DeptId, DutyName=:DutyName, "
                                      "DutyDate=:DutyDate where EmpId=:EmpId "),
                       {DBParam("DeptId", after[1]), DBParam("DutyName", after[2]), DBParam("DutyDate", after[3]),
                        DBParam("EmpId", record.EmpId)}) != 1)
            throw TQmError(kEmploymentFailed);
        RaisePersonVersion(db, record.EmpId);
    }
    transaction.Commit();
    return true;
}
