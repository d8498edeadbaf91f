#pragma once

#include "ui/forms/TDataImporterFrm.h"

// The import wizard of a target whose rows are saved one by one (TRowImport): 完成 drops the
// empty rows and refuses the rest before anything is written when they cannot be imported,
// asks the import's question, then saves every row in one outer transaction with the
// progress bar and 取消, so that any failure leaves nothing of the import.
class TImportersFrm : public TDataImporterFrm
{
    Q_OBJECT
public:
    using TDataImporterFrm::TDataImporterFrm;

protected:
    void ImportRows() override;
    // Asks about rows that can be imported but may not be meant so (the import's question);
    // false stops the import before anything is written.
    virtual bool ConfirmRows();
};
