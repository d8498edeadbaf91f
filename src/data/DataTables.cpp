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

} // namespace

QList<TTableDef> DataTables()
{
    return {SyscolsTable()};
}
