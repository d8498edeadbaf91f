#include "personnel/TPostmoveSet.h"

#include "data/TMessages.h"

#include <QSqlQuery>

namespace {

const QString kEmploymentFailed = QStringLiteral("更新empjoin失败, 没有返回成功的标志.");

} // namespace

const TRecordDef<RPostmove>& TPostmoveSet::Definition()
{
    using T = TColumnType;
    using R = RPostmove;
    static const TRecordDef<R> def = TRecordDef<R>("postmove")
                                         .Key("Id", &R::Id, "Id")
                                         .Versioned()
                                         .Person()
                                         .Col("MoveDate", T::Date, &R::MoveDate, "调动日期")
                                         .Text("DeptId1", 50, &R::DeptId1, "调前部门Id")
                                         .Hidden()
                                         .Text("DeptName1", 250, &R::DeptName1, "调前部门")
                                         .Text("DeptId2", 50, &R::DeptId2, "调后部门Id")
                                         .Hidden()
                                         .Text("DeptName2", 250, &R::DeptName2, "调后部门")
                                         .Text("Duty1", 50, &R::Duty1, "调前职务")
                                         .Text("Duty2", 50, &R::Duty2, "调后职务")
                                         .Text("Sanctionman", 50, &R::Sanctionman, "批准人")
                                         .Text("MoveReason", 250, &R::MoveReason, "调动原因")
                                         .Col("MoveNote", T::Memo, &R::MoveNote, "备注");
    return def;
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
        const TChangeLog::TRowImage employment =
            TChangeLog::ReadRow(db, QStringLiteral("empjoin"), QStringLiteral("EmpId"), record.EmpId);
        if (db.ExecSql(QStringLiteral("update empjoin set DutyDeptId=:DeptId, DutyName=:DutyName, "
                                      "DutyDate=:DutyDate where EmpId=:EmpId "),
                       {DBParam("DeptId", after[1]), DBParam("DutyName", after[2]), DBParam("DutyDate", after[3]),
                        DBParam("EmpId", record.EmpId)}) != 1)
            throw TQmError(kEmploymentFailed);
        TChangeLog::Updated(db, QStringLiteral("empjoin"), QStringLiteral("EmpId"), record.EmpId, employment);
        RaisePersonVersion(db, record.EmpId);
    }
    transaction.Commit();
    return true;
}
