#pragma once

#include "data/TSchema.h"

class TDatabase;

// The one list of the database's tables: every subsystem keeps its tables in its own
// *Tables.cpp file and is added here once, in creation order.
const QList<TTableDef>& SchemaTables();
// The table of that name (case-insensitive), or nullptr.
const TTableDef* FindSchemaTable(const QString& name);

// Creates what the list holds and the connected database lacks (every table on an empty
// database), and makes the list's text sizes the limits of every write (TTextLimits).
// Called after every connection of the program; on failure shows
// "连接时失败,提示如下:..." , closes the connection and returns false.
bool PrepareSchema(TDatabase& db);
