#pragma once

#include "data/TQmClientDataSet.h"
#include "payroll/RgzAccount.h"
#include "payroll/RgzAccountfield.h"

#include <memory>

class TDatabase;

// "工资项目统计表" of one salary account set: the totals of every number item (f<Id>) and of the
// gross pay (Amount) per department (with the departments below it) or per employee over a
// range of years and months. Text items get no column. One GROUP BY query reads the set's
// rows into a hash; every row's cells come from it.
class TgzTotalByItemSet : public TQmClientDataSet
{
public:
    explicit TgzTotalByItemSet(const RgzAccount& account, TDatabase* db = nullptr);
    ~TgzTotalByItemSet() override;

    const RgzAccount& Acount() const { return m_account; }
    const RgzAccountfields& Items() const { return m_items; }

    // Bounds (each 0 for none): with a first year, the period starts at that year's first
    // month (or January); with a last year, it ends at the last month (or December); a month
    // without its year bounds the month of every year. Out-of-range bounds are refused with
    // a message. OnProgress is raised after each row.
    void SumByDepartment(int firstYear, int lastYear, int firstMonth, int lastMonth);
    void SumByEmployee(int firstYear, int lastYear, int firstMonth, int lastMonth);
    // ", sum(f<Id>) as tf<Id>" for every number item in calculation order, then
    // ", sum(MonthTotal) as tMonthTotal".
    QString BuildItemSums() const;

    bool ByDepartment() const { return m_byDepartment; }

private:
    // Group key -> the sums of the number items, then of the gross pay.
    QHash<QString, QList<double>> Read(const QString& groupColumn, int firstYear, int lastYear, int firstMonth,
                                       int lastMonth) const;
    void Begin();
    void AddRow(const QString& id, const QString& name, const QList<double>* sums);
    void End();

    TDatabase* m_db;
    RgzAccount m_account;
    RgzAccountfields m_items; // number items only
    bool m_byDepartment = false;
};
