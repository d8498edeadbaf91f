#pragma once

#include "ui/forms/TDataImporterFrm.h"

#include <QStringList>

// The import wizard of a target whose rows are saved one by one: every row in one outer
// transaction, each row's own save nested inside it, so that any failure leaves nothing of
// the import. Rows whose fields are all empty are dropped first; CheckRows refuses the
// rest before anything is written. After a rolled-back import the rows' keys are 0 again,
// so that a retry inserts them anew and never overwrites rows of other people.
class TImportersFrm : public TDataImporterFrm
{
    Q_OBJECT
public:
    using TDataImporterFrm::TDataImporterFrm;

protected:
    void ImportRows() override;
    // Saves the preview's current row; false after the save told the user why not.
    virtual bool SaveRow() = 0;
    // The reasons the rows cannot be imported, each naming its rows (none: they can).
    virtual QStringList CheckRows() { return {}; }
    // Asks about rows that can be imported but may not be meant so; false stops the import
    // before anything is written.
    virtual bool ConfirmRows() { return true; }
    // Called in the import's transaction before the first row is saved (keys reserved for
    // the rows, say).
    virtual void BeforeSaving(int rows) { Q_UNUSED(rows); }
    // The key a save gives a new row.
    virtual QString KeyField() const { return QStringLiteral("Id"); }

private:
    void DropEmptyRows();
    void ResetKeys();
};
