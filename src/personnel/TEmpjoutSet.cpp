#include "personnel/TEmpjoutSet.h"

#include "personnel/TDeptIdField.h"
#include "personnel/TEventDates.h"

void TEmpjoutSet::AddOwnField(TDataSet& fields, const QString& column)
{
    if (column == QLatin1String("OutDeptId")) // the code with its name and path lookups
        TDeptIdField(fields, QStringLiteral("OutDeptPath"), QStringLiteral("OutDeptName"), column);
}

const TRecordDef<REmpjout>& TEmpjoutSet::Definition()
{
    using T = TColumnType;
    using R = REmpjout;
    static const TRecordDef<R> def = TRecordDef<R>("empjout")
                                         .Key("Id", &R::Id, "Id")
                                         .Versioned()
                                         .Person()
                                         .Col("OutDutyDate", T::Date, &R::OutDutyDate, "入职日期")
                                         .Text("OutDeptId", 50, &R::OutDeptId, nullptr)
                                         .OwnField()
                                         .EmptyAsNull()
                                         .Calculated("OutDeptPath", &R::OutDeptPath)
                                         .Text("OutDuty", 50, &R::OutDuty, "职务")
                                         .Col("Disdate", T::Date, &R::Disdate, "离职日期")
                                         .Text("Distype", 20, &R::Distype, "离职原因")
                                         .Text("Disman", 20, &R::Disman, "离职批准人")
                                         .Col("Dismarks", T::Memo, &R::Dismarks, "离职叙述");
    return def;
}

bool TEmpjoutSet::Save(REmpjout& record)
{
    TTransaction transaction(Database());
    const bool isNew = record.Id <= 0;
    REmpjout saved = record;
    if (!TEntitySet::Save(saved))
        return false;
    if (isNew &&
        Database().ExecSql(
            QStringLiteral(
                "update employee set JoutId=:JoutId, RowVer=coalesce(RowVer,0)+1 where Id=:Id and JoutId is null"),
            {DBParam("JoutId", saved.Id), DBParam("Id", saved.EmpId)}) != 1) {
        // Left already: the row goes again with the transaction, and from the cache.
        if (DataSet().Locate(QStringLiteral("Id"), saved.Id))
            DataSet().Delete();
        return false;
    }
    Database().Announce(QStringLiteral("employee"), saved.EmpId);
    transaction.Commit();
    record = saved;
    return true;
}

bool TEmpjoutSet::CanDeleteDimission(const REmpjout& record)
{
    return TEventDates::NoLaterEvent(QStringLiteral("select BackDate from empback where JoutId=:JoutId"),
                                     {DBParam("JoutId", record.Id)}, record.EmpName, QStringLiteral("复职"));
}

bool TEmpjoutSet::UndoDimission(const REmpjout& record)
{
    TDatabase& db = AppDatabase();
    TTransaction transaction(db);
    if (db.ExecSql(QStringLiteral("update employee set JoutId=null, RowVer=coalesce(RowVer,0)+1 where JoutId=:JoutId"),
                   {DBParam("JoutId", record.Id)}) != 1)
        return false;
    TChangeLog::Deleting(db, QStringLiteral("empjout"), QStringLiteral("Id"), record.Id);
    if (db.ExecSql(QStringLiteral("delete from empjout where Id=:JoutId and not Id in "
                                  "(select JoutId from empback where JoutId=:JoutId2)"),
                   {DBParam("JoutId", record.Id), DBParam("JoutId2", record.Id)}) != 1)
        return false;
    db.Announce(QStringLiteral("employee"));
    transaction.Commit();
    return true;
}

bool TEmpjoutSet::DeleteById(int id)
{
    REmpjout record;
    record.Id = id;
    return UndoDimission(record);
}
