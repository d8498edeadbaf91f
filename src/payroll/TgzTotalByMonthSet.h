#pragma once

#include "data/TDBParameter.h"
#include "data/TQmClientDataSet.h"

#include <QStringList>
#include <QVariant>

class TDatabase;

// "月工资统计表": the gross pay (MonthTotal) of each calendar month and of the whole period, per
// employee, per department (with the departments below it) or per salary account set. Months
// of different years fall into the same month column. Each summary reads its data with one
// GROUP BY query (one per set by set) into a hash and fills the cells from it.
class TgzTotalByMonthSet : public TQmClientDataSet
{
public:
    explicit TgzTotalByMonthSet(TDatabase* db = nullptr);

    // Year bounds: a value greater than 0 bounds the period, 0 means none. A bound other than
    // 0 outside 1900..9999 is refused with a message.
    void SumByEmployee(int firstYear, int lastYear);
    void SumByDepartment(int firstYear, int lastYear);
    void SumByAccount(int firstYear, int lastYear);

    // Whether the rows are departments (the footer then sums top-level ones only).
    bool ByDepartment() const { return m_byDepartment; }

    // Jan .. Dec and Tot.
    // Hidden fields "Top<field>": the amount on top-level rows only (every row unless by
    // department), for a print's grand total.
    static inline const QString kTopPrefix = QStringLiteral("Top");
    static QStringList MonthFields();
    // A cell's value: the sum rounded to two decimals; empty when that is 0.
    static QVariant RoundCell(double sum);
    // " and ..." bounds on gz_month m with their parameters; see TgzTotalByItemSet for the
    // rule. Refuses a year other than 0 outside 1900..9999 and a month other than 0 outside
    // 1..12.
    static QString PeriodCondition(int firstYear, int lastYear, int firstMonth, int lastMonth, TDBParameters& params);
    // Bounds as a print's heading shows them: "2025 至 2026", "2025 起", "至 2026"; empty
    // without bounds (0 is none).
    static QString BoundsText(int first, int last);
    // "2026年1月 至 2027年6月": the period a summary covers, read as PeriodCondition reads it.
    static QString PeriodText(int firstYear, int lastYear, int firstMonth, int lastMonth);
    // Adds the sums of a department code to the totals of that department and of every
    // department above it that has an entry.
    static void AddToBranch(QHash<QString, QList<double>>& totals, const QString& deptCode, const QList<double>& sums);

private:
    // Month sums per value of the column of gz_monthemp over the years.
    QHash<QString, QList<double>> SumsByColumn(const QString& column, int firstYear, int lastYear);
    // One row per (ItemId, ItemName), its cells from the month sums stored under its key.
    void Fill(const QList<QPair<QString, QString>>& rows, const QList<QString>& keys,
              const QHash<QString, QList<double>>& sums);

    TDatabase* m_db;
    bool m_byDepartment = false;
};
