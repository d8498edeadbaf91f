#include "app/AppTables.h"

#include "data/SchemaDef.h"

namespace {

using namespace SchemaDef;

TTableDef LinkTable()
{
    // Id is given by the database when a row is inserted: the insert names no Id.
    return table("link",
                 {
                     key("Id"),
                     col("GroupId", T::Integer),
                     text("Title", 100),
                     text("lpFile", 255),
                     text("lpParameters", 255),
                     text("Note", 255),
                 },
                 {"Id"});
}

} // namespace

QList<TTableDef> AppTables()
{
    return {LinkTable()};
}
