#include "data/DataTables.h"

#include "data/SchemaDef.h"
#include "data/TDatabase.h"
#include "data/TTransaction.h"

#include <QSqlQuery>

namespace {

using namespace SchemaDef;

TTableDef SyscolsTable()
{
    // One layout text (F06) per layout identifier (F02).
    return table("syscols",
                 {
                     key("F02"),
                     col("F06", T::Memo),
                 },
                 {"F02"});
}

TTableDef NextkeysTable()
{
    // The last key handed out per table, on a server: keys are taken in a short statement of
    // their own session, so a long transaction never holds other workstations' inserts.
    return table("nextkeys",
                 {
                     key("TableName", T::Text, 64),
                     col("LastId", T::Integer),
                 },
                 {"TableName"});
}

TTableDef DbgenerationTable()
{
    // One row: the stamp that every restore and data clearing replaces (TDatabase::Generation).
    return table("dbgeneration",
                 {
                     key("Id"),
                     text("Stamp", 40),
                 },
                 {"Id"});
}

TTableDef DbversionTable()
{
    // One row: the version of the structure (kSchemaVersion) the database was last brought to;
    // a backup carries it, so that a restore can tell a backup of a newer program.
    return table("dbversion",
                 {
                     key("Id"),
                     col("Version", T::Integer),
                 },
                 {"Id"});
}

TTableDef ChangelogTable()
{
    // Who changed what (TChangeLog): rows are only added, and data clearing keeps them.
    TTableDef t = table("changelog",
                        {
                            key("Id"),
                            col("At", T::DateTime),
                            text("LoginId", 50),
                            text("Workstation", 100),
                            text("TableName", 64),
                            text("RecordKey", 64),
                            col("EmpId", T::Integer),
                            text("EmpCode", 50),
                            text("EmpName", 50),
                            text("Operation", 10),
                            col("Changes", T::Memo),
                            text("Detail", 255),
                        },
                        {"Id"});
    index(t, {"At"});
    index(t, {"EmpId"});
    return t;
}

} // namespace

QList<TTableDef> DataTables()
{
    return {SyscolsTable(), NextkeysTable(), DbgenerationTable(), DbversionTable(), ChangelogTable()};
}

void RecordSchemaVersion(TDatabase& db)
{
    TTransaction transaction(db);
    QSqlQuery q = db.OpenQuery(QStringLiteral("select Version from dbversion where Id=1"));
    if (!q.next())
        db.ExecCommand(QStringLiteral("insert into dbversion(Id, Version) values (1, :Version)"),
                       {DBParam(QStringLiteral("Version"), kSchemaVersion)});
    else if (q.value(0).toInt() < kSchemaVersion)
        db.ExecCommand(QStringLiteral("update dbversion set Version=:Version where Id=1"),
                       {DBParam(QStringLiteral("Version"), kSchemaVersion)});
    transaction.Commit();
}
