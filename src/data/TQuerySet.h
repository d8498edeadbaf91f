#pragma once

#include "data/TRecordSet.h"

// A record set that windows bind to: reopening in place, pending edits, sums.
class TQuerySet : public TRecordSet
{
public:
    using TRecordSet::TRecordSet;

    // The data set, for binding grids and for reports.
    TDataSet& Query() { return *m_dataSet; }

    // Reopens the last statement with bound views suspended and returns to the row whose
    // key field holds the value it held before (no key field: stays at the same position).
    void Reopen(const QString& keyField = QString());
    void FlushEdits();
    void PostEdits();
    void CancelEdits();
    double SumOf(const QString& fieldName);
    // Readies the cache for saving a record: the cached row of a positive Id in edit state,
    // or a new appended row for Id 0. False, after saying "没有定位到<id>", when the Id is not
    // among the cached rows.
    bool EditOrAppend(int id);
};
