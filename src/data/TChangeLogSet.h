#pragma once

#include "data/TEntitySet.h"

// The change log's rows for reading, newest first, with the operator, workstation, table,
// key, person, action, the field changes (hidden: the window shows them apart) and the note.
// The log cannot be changed through it: Delete refuses.
class TChangeLogSet : public TEntityStore
{
public:
    TChangeLogSet();

    QString TableName() const override { return QString::fromLatin1(TChangeLog::kTable); }
    int ReportGroup() const override { return 39; }
    int Open(TCustomWhere* criteria = nullptr) override;
    bool Delete(int id) override;

    // The field changes of the current row.
    QList<TChangeLog::TFieldChange> CurrentChanges() const;
};
