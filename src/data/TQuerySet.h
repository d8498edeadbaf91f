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
};
