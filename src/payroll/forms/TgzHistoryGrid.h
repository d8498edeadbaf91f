#pragma once

#include "payroll/forms/TgzSheetGrid.h"

// The grid of one salary account set in the pay history: the stored rows of an employee or a
// department across months, read-only, with the sheet's sums. Layout 30000 + the set's Id,
// the pay sheet's layout until one is stored.
class TgzHistoryGrid : public TgzSheetGrid
{
    Q_OBJECT
public:
    explicit TgzHistoryGrid(const RgzAccount& account, QWidget* parent = nullptr);
};
