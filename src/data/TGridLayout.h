#pragma once

#include <QList>
#include <QString>

class TDatabase;

// One column of a grid as its stored layout sees it.
struct TGridColumn
{
    QString field; // the bound field name
    QString title;
    bool visible = true;
    int width = 64;
};

// The stored layout of a grid: one line per column in column order, "Name=True80", each line
// ended by CR LF, kept in table syscols under the grid's layout identifier.
namespace TGridLayout {

// The layout text of the columns; a second column of the same field replaces the first one's
// line.
QString Serialize(const QList<TGridColumn>& columns);

// Applies a layout text to freshly built columns: visibility and width from the first line
// naming each column's field (letter case ignored), then the stored order (exact names,
// from the last line to the first). `clampOrder`: a stored position beyond the last column
// moves the column to the end; otherwise such a position ends the reordering. A width that
// is not a whole number ends the operation; what was applied until then stays.
void Apply(QList<TGridColumn>& columns, const QString& text, bool clampOrder);

// The stored text of an identifier; empty when there is none (found = false).
QString Load(TDatabase& db, int id, bool* found = nullptr);
// Stores the text under the identifier (one row per identifier); true when one row was written.
bool Save(TDatabase& db, int id, const QString& text);

// The sort text of sort columns in order: "A, B DESC " for A ascending and B descending
// (each name followed by ", " or " DESC , ", then the last two characters dropped).
QString BuildSortText(const QList<QPair<QString, bool>>& columns);

} // namespace TGridLayout
