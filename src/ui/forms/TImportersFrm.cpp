#include "ui/forms/TImportersFrm.h"

#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TMessageHandler.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "ui/forms/TqmDBGrid.h"

void TImportersFrm::DropEmptyRows()
{
    TDataSet& rows = PreviewSet();
    QList<int> shown;
    for (const auto& [label, fieldName] : Mapping())
        if (const TField* f = rows.FindField(fieldName))
            shown << f->Index();
    for (int r = rows.RecordCount() - 1; r >= 0; --r) {
        bool empty = true;
        for (int f : shown) {
            const QVariant v = rows.Value(r, f);
            if (!v.isNull() && !(v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) {
                empty = false;
                break;
            }
        }
        if (empty) {
            rows.SetRecNo(r);
            rows.Delete();
        }
    }
}

void TImportersFrm::ResetKeys()
{
    TDataSet& rows = PreviewSet();
    const TField* key = rows.FindField(KeyField());
    if (!key)
        return;
    for (int r = 0; r < rows.RecordCount(); ++r)
        rows.SetValue(r, key->Index(), 0);
}

void TImportersFrm::ImportRows()
{
    TDataSet& rows = PreviewSet();
    const TBusyRows busy(rows, Progress());
    DropEmptyRows();
    if (const QStringList problems = CheckRows(); !problems.isEmpty())
        throw TQmError(problems.join(QLatin1Char('\n')));
    if (!ConfirmRows())
        return;

    TDatabase& db = AppDatabase();
    const int count = rows.RecordCount();
    bool saved = true;
    try {
        TTransaction transaction(db);
        BeforeSaving(count);
        for (int r = 0; r < count && saved; ++r) {
            StepProgress(r, count);
            rows.SetRecNo(r);
            saved = SaveRow();
        }
        if (saved)
            transaction.Commit();
    } catch (const TQmError& e) {
        ResetKeys();
        if (CancelRequested()) // stopped with 取消: the transaction is rolled back
            throw TQmError(QStringLiteral("导入已取消, 没有导入任何数据."));
        throw;
    } catch (...) {
        ResetKeys();
        throw;
    }
    if (!saved) {
        ResetKeys();
        MessageHandler()->Inform(TMessageHandler::Kind::Warning,
                                 QStringLiteral("\r没有完全导入成功, 请检查数据后重试."));
        return;
    }
    MessageHandler()->Inform(TMessageHandler::Kind::Information,
                             QStringLiteral("\r导入非常成功,建议打开该资料表查证一下!\t\t"));
    accept();
}
