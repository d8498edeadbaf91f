#pragma once

#include "data/TDatabase.h"
#include "payroll/RgzAccount.h"

// The ready salary set "职员工资(社保个税)" that 新建账套 offers: pay items, social insurance
// (养老 8 %, 医疗 2 %, 失业 0.5 % of the gross pay), housing fund and special deductions as
// typed amounts, and the income tax by the cumulative withholding method: this year's
// cumulative taxable income taxed by the annual table, less the tax already withheld this
// year, never below 0.
class TgzReadySet
{
public:
    static const QString& Name();
    // Creates the set with its items in one transaction and returns it.
    static RgzAccount Create(TDatabase& db = AppDatabase());
};
