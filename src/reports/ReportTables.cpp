/*
 * Describes the table for report templates: an Id key, a group id, a title of up to 100 characters
 * and a blob column, with an index on GrpId. ReportTables returns that one table.
 */
#include "reports/ReportTables.h"

#include "data/SchemaDef.h"

namespace {

using namespace SchemaDef;

TTableDef ReportTable()
{
    TTableDef t = table("report",
                        {
                            key("Id"),
                            col("GrpId", T::Integer),
                            text("Title", 100),
                            col("Fr3File", T::Blob),
                        },
                        {"Id"});
    index(t, {"GrpId"});
    return t;
}

} // namespace

QList<TTableDef> ReportTables()
{
    return {ReportTable()};
}
