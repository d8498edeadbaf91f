/*
 * Runs a row-by-row import in order: check the rows, ask the confirmation, save with progress,
 * then report.
 */
#include "ui/forms/TImportersFrm.h"

#include "data/TMessageHandler.h"
#include "data/TQmError.h"
#include "exchange/TRowImport.h"

bool TImportersFrm::ConfirmRows()
{
    return RowImport().ConfirmRows();
}

void TImportersFrm::ImportRows()
{
    TRowImport& import = RowImport();
    const TBusyRows busy(import.Rows(), Progress());
    import.CheckRows();
    if (!ConfirmRows())
        return;
    bool saved = false;
    try {
        // SaveRows reports (count, position), while StepProgress takes them the other way round.
        saved = import.SaveRows([this](int count, int position) { StepProgress(position, count); });
    } catch (const TQmError&) {
        if (CancelRequested()) // stopped with 取消: the transaction is rolled back
            throw TQmError(QStringLiteral("导入已取消, 没有导入任何数据."));
        throw;
    }
    // An incomplete import warns and keeps the wizard open; only full success closes it.
    if (!saved) {
        MessageHandler()->Inform(TMessageHandler::Kind::Warning,
                                 QStringLiteral("\r没有完全导入成功, 请检查数据后重试."));
        return;
    }
    MessageHandler()->Inform(TMessageHandler::Kind::Information,
                             QStringLiteral("\r导入非常成功,建议打开该资料表查证一下!\t\t"));
    accept();
}
