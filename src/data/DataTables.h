#pragma once

#include "data/TSchema.h"

class TDatabase;

// The version of the database's structure that this program writes. Raise it when a column
// is added to an existing table, and give that column the new version as its sinceVersion,
// so that restoring an older backup still finds every column it should have. Version 1 is
// every table and column as they were before versions were recorded.
constexpr int kSchemaVersion = 2;

// Grid layouts, key counters, the generation stamp and the schema version.
QList<TTableDef> DataTables();

// Records kSchemaVersion in table dbversion once the schema is complete (never lowers a
// later version that a newer program recorded).
void RecordSchemaVersion(TDatabase& db);
