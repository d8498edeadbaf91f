#pragma once

#include "payroll/TgzTotalByMonthSet.h"
#include "ui/forms/TqmGridcx.h"

// The grid of "月工资统计表": its TgzTotalByMonthSet with a sum under every month and the
// total. By department the footer sums top-level departments only (each lower department is
// already in its parents' rows). Layout 30.
class TgzMonthTotalGrid : public TqmGridcx
{
    Q_OBJECT
public:
    explicit TgzMonthTotalGrid(QWidget* parent = nullptr);

    TgzTotalByMonthSet& Totals() { return m_totals; }

private:
    TgzTotalByMonthSet m_totals;
};
