#pragma once

#include "data/TDBParameter.h"
#include "data/TSchema.h"

class TDataSet;

// The texts every engine stores alike. A text column holds at most its size in characters,
// counted in UTF-16 units as SQL Server's nvarchar and the edit boxes count them (a CJK
// character is one); PostgreSQL refuses more, SQLite would keep anything, so data typed on
// the local file could not move to a server. No text holds a NUL character: PostgreSQL
// refuses it and the other drivers cut the text there. Memo columns have no size.
//
// Texts are checked before a statement runs and refused with a TQmError naming the field;
// edit boxes take the sizes as their maximum lengths.
namespace TTextLimits {

// The table list the limits come from; PrepareSchema installs the program's one list before
// anything is written. Without a list, and for tables it lacks, nothing is limited.
void SetTables(const QList<TTableDef>* tables);
// That list (empty before SetTables): data clearing reads which tables it empties from it.
const QList<TTableDef>& Tables();
// The size of a text column, 0 for a memo, a column of another type or one the list lacks
// (names without regard to letter case).
int MaxLength(const QString& table, const QString& column);

// Raises TQmError "<label> 含有不能保存的字符(NUL)。" for a text holding a NUL and
// "<label> 太长: 最多 <max> 个字符, 现有 <n> 个。" for one longer than maxLength (0: no
// limit). Null values pass.
void CheckText(const QString& label, const QVariant& value, int maxLength);
// Checks each value named after a text or memo column of the table. A value is named by
// the display label of the data set's field of that name, else by its column.
void CheckValues(const QString& table, const TDBParameters& values, const TDataSet* labels = nullptr);
// The values of "insert into <table> ..." or "update <table> ...": every statement passes
// here (TDatabase), so a store that writes by its own statements is covered too.
void CheckStatement(const QString& sql, const TDBParameters& values);

} // namespace TTextLimits
