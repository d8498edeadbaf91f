/*
 * Defines the change log's read-only data set: the constructor lays out its eleven columns with
 * their captions, Open reads the changelog rows that match the optional criteria, Delete refuses,
 * and CurrentChanges turns the current row's Changes text back into field changes.
 */
#include "data/TChangeLogSet.h"

TChangeLogSet::TChangeLogSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    AddField(TFieldKind::DateTime, QStringLiteral("At"), -1, true, QStringLiteral("时间"));
    AddField(TFieldKind::WideString, QStringLiteral("LoginId"), 50, true, QStringLiteral("操作员"));
    AddField(TFieldKind::WideString, QStringLiteral("Workstation"), 100, true, QStringLiteral("计算机"));
    AddField(TFieldKind::WideString, QStringLiteral("Operation"), 10, true, QStringLiteral("操作"));
    AddField(TFieldKind::WideString, QStringLiteral("TableName"), 64, true, QStringLiteral("数据表"));
    AddField(TFieldKind::WideString, QStringLiteral("RecordKey"), 64, true, QStringLiteral("记录编号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpCode"), 50, true, QStringLiteral("档案号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
    AddField(TFieldKind::WideString, QStringLiteral("Detail"), 255, true, QStringLiteral("说明"));
    AddField(TFieldKind::Memo, QStringLiteral("Changes"), -1, false, QStringLiteral("修改内容"));
}

int TChangeLogSet::Open(TCustomWhere* criteria)
{
    TDBParameters params;
    const QString conditions = TCustomWhere::ConditionsOf(criteria, Database(), &params);
    // The criteria text follows 1=1 as it stands, so an empty condition reads every row; ordering
    // by Id descending puts the newest entries first.
    return OpenSql(QStringLiteral("select Id, At, LoginId, Workstation, Operation, TableName, RecordKey, EmpCode, "
                                  "EmpName, Detail, Changes from changelog where 1=1%1 order by Id desc")
                       .arg(conditions),
                   params);
}

bool TChangeLogSet::Delete(int)
{
    // Throws for any id, so no log row can be removed through this set.
    throw TQmError(QStringLiteral("操作日志不能删除"));
}

QList<TChangeLog::TFieldChange> TChangeLogSet::CurrentChanges() const
{
    // With no current row there is no Changes text to read, so the list is empty.
    if (!DataSet().Active() || DataSet().IsEmpty())
        return {};
    // An empty or malformed text parses to an empty array here, giving no changes.
    return TChangeLog::DecodeChanges(FieldByName(QStringLiteral("Changes"))->AsString());
}
