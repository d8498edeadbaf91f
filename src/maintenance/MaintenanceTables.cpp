#include "maintenance/MaintenanceTables.h"

#include "data/SchemaDef.h"

namespace {

using namespace SchemaDef;

TTableDef BackupTable()
{
    // A single row holding the plan; it has no key column of its own, so the plan
    // column serves as the key of that one row.
    TColumnDef keep = col("KeepCount", T::Integer); // automatic backups kept (null: 30)
    keep.sinceVersion = 2;
    TTableDef t = table("backup",
                        {
                            key("TypeId"),
                            text("BackDir", 255),
                            keep,
                        },
                        {"TypeId"});
    t.initialRows.append({{"TypeId", 0}, {"BackDir", emptyText()}, {"KeepCount", 30}}); // no automatic backup
    return t;
}

} // namespace

QList<TTableDef> MaintenanceTables()
{
    return {BackupTable()};
}
