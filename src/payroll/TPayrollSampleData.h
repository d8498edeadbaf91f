#pragma once

#include <QtGlobal>

class TDatabase;

// Adds a salary account set "职员工资" with input items, formulas (gross pay as the total item,
// insurance, housing fund, income tax, net pay) and a text note, makes every joined employee a
// member, and gives it the twelve months before the current one, each created from the month
// before, with pay that varies by employee and month, computed and saved. Nothing is added when
// a set exists already.
class TPayrollSampleData
{
public:
    static void Generate(TDatabase& db, quint32 seed = 1);
};
