#pragma once

#include "data/TSchema.h"

#include <initializer_list>

// Short builders for the table lists of the subsystems (each subsystem keeps its own
// tables in a *Tables.cpp file; the one list of the database assembles them).
namespace SchemaDef {

using T = TColumnType;

TColumnDef col(const char* name, TColumnType type, int size = 0);
TColumnDef text(const char* name, int size);
// The version of a row that editors save (RowVer, raised by every save): an update names
// the version it read, so that a save never overwrites another user's.
TColumnDef rowVersion();
// A key column: never null.
TColumnDef key(const char* name, TColumnType type = T::Integer, int size = 0);
TTableDef table(const char* name, QList<TColumnDef> columns, QStringList primaryKey);
// Index names are built from the table and the columns ("ix_employee_Name",
// "ux_gz_month_YearX_MonthX"), which keeps them unique in the whole database.
void index(TTableDef& t, const QStringList& columns, bool unique = false);
void uniqueIndex(TTableDef& t, const QStringList& columns);
// An empty text that is stored as '' rather than as null.
QVariant emptyText();
QVariant str(const char* utf8);
// A pick list's choices as the lists store them: one per line.
QVariant lines(std::initializer_list<const char*> choices);

} // namespace SchemaDef
