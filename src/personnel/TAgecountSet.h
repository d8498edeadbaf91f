#pragma once

#include "data/TQuerySet.h"

class TEmponSet;

// The age brackets of the head-count statistics (table agecount). Qty is a working count
// kept in the cache only: CountAges fills it, nothing writes it to the database.
class TAgecountSet : public TQuerySet
{
public:
    explicit TAgecountSet(TDatabase* db = nullptr);

    // Every bracket in key order; returns the row count.
    int OpenAll();
    // Sets each bracket's Qty to the number of the set's employees whose age lies in
    // [Agemin, Agemax) (an empty age or bound counts as 0). Brackets may overlap: an employee
    // counts in every bracket holding the age. The source keeps its current row.
    void CountAges(TEmponSet& source);
    // Deletes the current bracket from the database and the cache; a bracket never saved
    // leaves the cache only. True when a stored row was deleted.
    bool DeleteBracket();
    // Writes every cached bracket (update by Id, insert with a new key). A row whose name is
    // empty or whose bounds are missing, negative or not increasing is refused with a
    // warning naming it and is not written; a failing row does not stop the rows after it.
    // True when every row was saved (also with no rows).
    bool SaveAll();
    // Why the row cannot be saved (empty when it can).
    QString RowProblem(int row) const;
};
