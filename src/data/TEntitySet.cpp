/*
 * Holds the non-template parts of the entity stores: a process-wide print hook, cache upkeep for
 * TEntityStore (re-reading, stepping, deleting, guarded writes), and statement helpers. The
 * helpers lock or version a person's row, build key-step conditions and list statements, and log
 * deletes inside one transaction.
 */
#include "data/TEntitySet.h"

namespace {
TPrintHook g_printHook;
}

void SetPrintHook(TPrintHook hook)
{
    g_printHook = std::move(hook);
}

const TPrintHook& PrintHook()
{
    return g_printHook;
}

bool TEntityStore::RefreshCurrentRow()
{
    TDataSet& ds = DataSet();
    const int id = CurrentId();
    // While the row is being edited it is left alone, and the result only tells whether there is a
    // current row.
    if (id <= 0 || ds.GetState() != TDataSet::State::Browse)
        return id > 0;
    const std::unique_ptr<TEntityStore> stored = StoredRow(id);
    if (!stored)
        return true;
    TDataSet& fresh = stored->DataSet();
    if (!fresh.Active() || fresh.IsEmpty()) {
        ds.Delete();
        return false;
    }
    const int row = ds.RecNo();
    // Values are copied by position from the fresh store's row 0, up to the shorter field count;
    // calculated fields are skipped.
    for (int i = 0; i < ds.FieldCount() && i < fresh.FieldCount(); ++i)
        if (!ds.Field(i)->Calculated())
            ds.SetValue(row, i, fresh.Value(0, i));
    return true;
}

bool TEntityStore::MoveFrom(int id, bool forward)
{
    TDataSet& ds = DataSet();
    if (!ds.Active() || ds.IsEmpty())
        return false;
    // The result of Locate is ignored, so a missing key steps from whatever row is current.
    ds.Locate(QStringLiteral("Id"), id);
    forward ? ds.Next() : ds.Prior();
    return true;
}

bool TEntityStore::DeleteThrough(int id, bool (*deleteById)(int id))
{
    const bool cached = DataSet().Active() && DataSet().Locate(QStringLiteral("Id"), id);
    if (!deleteById(id))
        return false;
    if (cached)
        DataSet().Delete();
    return true;
}

bool TEntityStore::WriteEdit(const std::function<bool()>& write)
{
    try {
        return write();
    } catch (const TRecordConflict&) {
        CancelEdits();
        throw;
    } catch (const TQmError& e) {
        CancelEdits();
        ShowError(e);
        return false;
    }
}

namespace {
const char* const kPersonGone = "保存失败, 该职员已被其他用户删除.";
}

void LockPerson(TDatabase& db, int empId)
{
    // A no-change update returns 1 only while the row exists, and it holds that row until commit.
    if (empId <= 0 ||
        db.ExecSql(QStringLiteral("update employee set RowVer=RowVer where Id=:Id"), {DBParam("Id", empId)}) != 1)
        throw TQmError(QString::fromUtf8(kPersonGone));
}

void RaisePersonVersion(TDatabase& db, int empId)
{
    // With coalesce, a null version becomes 1.
    if (db.ExecSql(QStringLiteral("update employee set RowVer=coalesce(RowVer,0)+1 where Id=:Id"),
                   {DBParam("Id", empId)}) != 1)
        throw TQmError(QString::fromUtf8(kPersonGone));
    db.Announce(QStringLiteral("employee"), empId);
}

QString KeyStepCondition(const QString& key, int direction)
{
    if (direction == 0)
        return QStringLiteral(" and %1=:Id").arg(key);
    // With key "e.Id" and direction 1 this gives " and e.Id>:Id order by e.Id".
    return direction == 1 ? QStringLiteral(" and %1>:Id order by %1").arg(key)
                          : QStringLiteral(" and %1<:Id order by %1 desc").arg(key);
}

bool PersonHasRow(TDatabase& db, const QString& sql, int empId)
{
    return db.OpenQuery(sql, {DBParam("EmpId", empId)}).next();
}

QString PersonRowsSql(const char* table, const char* alias)
{
    return QStringLiteral("select %2.*, ej.Code as EmpCode, e.Name as EmpName from %1 %2, employee e, empjoin ej "
                          "where %2.EmpId=e.Id and ej.EmpId=e.Id %s")
        .arg(QLatin1String(table), QLatin1String(alias));
}

bool DeleteLogged(TDatabase& db, const QString& table, const QString& keyColumn, const QString& deleteSql, int id)
{
    TTransaction transaction(db);
    // The row image is read before the delete, while the row still exists.
    const TChangeLog::TRowImage before = TChangeLog::ReadRow(db, table, keyColumn, id);
    TChangeLog::Deleted(db, table, id, before);
    // On any count but 1 it returns without Commit.
    if (db.ExecSql(deleteSql, {DBParam("Id", id)}) != 1)
        return false;
    transaction.Commit();
    return true;
}
