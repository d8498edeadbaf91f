#pragma once

#include "data/TDataSet.h"

#include <QString>
#include <QVariantList>
#include <memory>

// An in-memory data set for report tests and benchmarks, declared field by field and
// filled row by row.
class TMemoryTable
{
public:
    TMemoryTable();
    ~TMemoryTable();

    TMemoryTable& Field(TFieldKind kind, const QString& name, const QString& label = QString(), int size = -1,
                        bool visible = true);
    // Values in field order; missing ones stay null.
    TMemoryTable& Row(const QVariantList& values);
    // Leaves the set with an inserted row holding the values, as a criteria record is.
    TMemoryTable& Inserting(const QVariantList& values);

    TDataSet& Set() { return *m_set; }
    const TDataSet* Ptr() const { return m_set.get(); }

private:
    void Open();

    std::unique_ptr<TDataSet> m_set;
    bool m_open = false;
};
