#include "data/DataTables.h"

#include "data/SchemaDef.h"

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

} // namespace

QList<TTableDef> DataTables()
{
    return {SyscolsTable(), NextkeysTable(), DbgenerationTable()};
}
