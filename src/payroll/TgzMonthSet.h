#pragma once

#include "data/TDatabase.h"
#include "data/TQuerySet.h"

#include <QStringList>

// The pay months (table gz_month, one row per year and month) and every operation on a whole
// month: creating it with a row for each on-job employee in the table of the employee's
// salary account set (optionally with the previous month's values), deleting it, locking it.
// The operations on a year and month need no open store.
class TgzMonthSet : public TQuerySet
{
public:
    explicit TgzMonthSet(TDatabase* db = nullptr);

    int OpenMonths();
    void ReadMonth(int& year, int& month) const;
    bool LocateMonth(int year, int month);

    static bool MonthExists(int year, int month, TDatabase& db = AppDatabase());
    // Creates the month in one transaction: the month row (a month that exists already is
    // refused with "该月份工资表已经存在,不能重复创建"), an employee-month for every on-job
    // employee with the department, and a row in the table of the employee's set (every set,
    // in use or not), all by INSERT ... SELECT over reserved runs of keys. With `copy` the
    // previous month's item values follow as the rows are inserted (it must exist). Returns the
    // names of on-job employees without a set: they are on no pay sheet. Every formula's value
    // and the gross pay are stored in the same transaction.
    static QStringList CreateMonth(int year, int month, bool copy = false, TDatabase& db = AppDatabase());
    // Computes every formula of the month's sheets and stores the values with the gross pay
    // (MonthTotal), inside the caller's transaction when there is one.
    static void StoreComputedValues(int year, int month, TDatabase& db = AppDatabase());
    // Deletes the month with its rows in every set's table. A locked month is refused ("对不起,
    // %d年%d月工资数据已锁定."), checked under the month row's lock.
    static void DeleteMonth(int year, int month, bool ownTransaction = true, TDatabase& db = AppDatabase());
    // Every month with its rows, locked or not (data clearing, inside the caller's transaction).
    static void DeleteAllMonths(TDatabase& db = AppDatabase());
    static bool SetMonthLocked(int year, int month, bool locked, TDatabase& db = AppDatabase());
    static bool IsMonthLocked(int year, int month, TDatabase& db = AppDatabase());

    static void PreviousMonth(int& year, int& month);
    static void NextMonth(int& year, int& month);
    // A month is 1 to 12 and a year 1900 to 9999; anything else is refused with a message.
    static void CheckMonth(int year, int month);
};
