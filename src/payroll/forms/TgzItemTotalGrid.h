#pragma once

#include "payroll/TgzTotalByItemSet.h"
#include "ui/forms/TqmGridcx.h"

// The grid of one salary account set in "工资项目统计表": its TgzTotalByItemSet with a sum
// under every item and the total; by department the footer sums top-level departments only.
// Layout 40000 + the set's Id; until one is stored, the pay sheet's (20000 + Id) gives the
// items' order and widths.
class TgzItemTotalGrid : public TqmGridcx
{
    Q_OBJECT
public:
    explicit TgzItemTotalGrid(const RgzAccount& account, QWidget* parent = nullptr);

    const RgzAccount& Account() const { return m_totals.Acount(); }
    TgzTotalByItemSet& Totals() { return m_totals; }

private:
    void LoadSheetLayout();

    TgzTotalByItemSet m_totals;
};
