#include "payroll/forms/TgzHistoryGrid.h"

#include "data/TMessages.h"

TgzHistoryGrid::TgzHistoryGrid(const RgzAccount& account, QWidget* parent) : TgzSheetGrid(account, parent)
{
    setObjectName(QStringLiteral("HistoryGrid%1").arg(account.Id));
    SetLayoutId(30000 + account.Id);
    Guarded([this] { LoadLayout(); }); // else the sheet's, loaded by the base
}
