/*
 * Builds the monthly gross pay summary: twelve calendar-month columns and a total, per employee,
 * per department with its sub-departments, or per salary set. It also holds helpers shared with
 * the item summary and the prints: the period bounds and their text, cell rounding, adding sums to
 * a department branch and the Top field prefix. Each Sum method gathers code/name rows, one key
 * per row and a hash of twelve month sums per key, then hands all three to Fill, which rebuilds
 * the data set. m_byDepartment is set just before Fill, because Fill uses it for indentation and
 * for the Top cells.
 */
#include "payroll/TgzTotalByMonthSet.h"

#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "payroll/TgzAccountTable.h"
#include "personnel/TDepartmentSet.h"

#include <QSqlQuery>
#include <cmath>

namespace {

const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

} // namespace

// Layout: 0 is ItemId, 1 is ItemName, 2 to 13 are Jan to Dec and 14 is Tot. Then come TopJan to
// TopDec and TopTot, one hidden Top field for each of the thirteen MonthFields.
TgzTotalByMonthSet::TgzTotalByMonthSet(TDatabase* db) : m_db(db ? db : &AppDatabase())
{
    const char* const labels[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                  "七月", "八月", "九月", "十月", "十一月", "十二月"};
    AddFieldDef(TFieldKind::WideString, QStringLiteral("ItemId"), 50, false, QStringLiteral("项目编码"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("ItemName"), 100, true, QStringLiteral("项目名称"));
    for (int m = 0; m < 12; ++m)
        AddField(TFieldKind::Float, QLatin1String(kMonthNames[m]), true, QString::fromUtf8(labels[m]))->SetDecimals(2);
    AddField(TFieldKind::Float, QStringLiteral("Tot"), true, QStringLiteral("合计"))->SetDecimals(2);
    // The amounts again on top-level rows only (all rows but by department), hidden: a
    // print sums them, so sub-departments are not counted twice.
    for (const QString& name : MonthFields())
        AddField(TFieldKind::Float, kTopPrefix + name, false)->SetDecimals(2);
}

QStringList TgzTotalByMonthSet::MonthFields()
{
    QStringList names;
    for (const char* name : kMonthNames)
        names << QLatin1String(name);
    return names << QStringLiteral("Tot");
}

QVariant TgzTotalByMonthSet::RoundCell(double sum)
{
    // For example, 12.344 gives 12.34, while 0.004 rounds to 0 and yields a null variant, so a
    // zero amount shows as a blank cell instead of 0.00.
    const double rounded = std::round(sum * 100.0) / 100.0;
    return rounded == 0 ? QVariant() : QVariant(rounded);
}

QString TgzTotalByMonthSet::BoundsText(int first, int last)
{
    if (first > 0 && last > 0)
        return QStringLiteral("%1 至 %2").arg(first).arg(last);
    if (first > 0)
        return QStringLiteral("%1 起").arg(first);
    if (last > 0)
        return QStringLiteral("至 %1").arg(last);
    return QString();
}

QString TgzTotalByMonthSet::PeriodText(int firstYear, int lastYear, int firstMonth, int lastMonth)
{
    // As PeriodCondition reads the bounds: a year with its month is one point in time.
    auto point = [](int year, int month, int defaultMonth) {
        if (year > 0)
            return QStringLiteral("%1年%2月").arg(year).arg(month > 0 ? month : defaultMonth);
        return month > 0 ? QStringLiteral("每年%1月").arg(month) : QString();
    };
    // A missing first month counts as January and a missing last month as December. For example,
    // (2025, 0, 0, 0) gives "2025年1月 起", and months without years, as in (0, 0, 3, 6), give "每年3月
    // 至 每年6月".
    const QString from = point(firstYear, firstMonth, 1);
    const QString to = point(lastYear, lastMonth, 12);
    if (!from.isEmpty() && !to.isEmpty())
        return QStringLiteral("%1 至 %2").arg(from, to);
    if (!from.isEmpty())
        return QStringLiteral("%1 起").arg(from);
    if (!to.isEmpty())
        return QStringLiteral("至 %1").arg(to);
    return QString();
}

QString TgzTotalByMonthSet::PeriodCondition(int firstYear, int lastYear, int firstMonth, int lastMonth,
                                            TDBParameters& params)
{
    // Both kinds of bound are checked before any condition or parameter is added, so a refused
    // call leaves params unchanged.
    for (int year : {firstYear, lastYear})
        if (year != 0 && (year < 1900 || year > 9999))
            throw TQmError(QStringLiteral("年份必须在1900到9999之间"));
    for (int month : {firstMonth, lastMonth})
        if (month != 0 && (month < 1 || month > 12))
            throw TQmError(QStringLiteral("月份必须在1到12之间"));
    // A year and its month bound the period as one figure (year * 100 + month), so that
    // November of one year to February of the next selects those four months.
    QString text;
    // Example: November 2025 to February 2026 gives PeriodFrom 202511 and PeriodTo 202602, which
    // admits 202511, 202512, 202601 and 202602. A first year without a month starts at 202501
    // through qMax.
    if (firstYear > 0) {
        text += QStringLiteral(" and m.YearX*100+m.MonthX >= :PeriodFrom");
        params << TDBParameter{QStringLiteral("PeriodFrom"), firstYear * 100 + qMax(firstMonth, 1)};
    } else if (firstMonth > 0) {
        // A month without a year is compared on its own, so months 3 to 6 select March to June of
        // every year.
        text += QStringLiteral(" and m.MonthX >= :MonthFrom");
        params << TDBParameter{QStringLiteral("MonthFrom"), firstMonth};
    }
    if (lastYear > 0) {
        text += QStringLiteral(" and m.YearX*100+m.MonthX <= :PeriodTo");
        // A last year without a month ends in December, so 2026 gives 202612.
        params << TDBParameter{QStringLiteral("PeriodTo"), lastYear * 100 + (lastMonth > 0 ? lastMonth : 12)};
    } else if (lastMonth > 0) {
        text += QStringLiteral(" and m.MonthX <= :MonthTo");
        params << TDBParameter{QStringLiteral("MonthTo"), lastMonth};
    }
    return text;
}

void TgzTotalByMonthSet::AddToBranch(QHash<QString, QList<double>>& totals, const QString& deptCode,
                                     const QList<double>& sums)
{
    // The department of the row and every department above it: codes are compared as
    // prefixes, two characters a level.
    for (QString code = deptCode; !code.isEmpty(); code = TDepartmentSet::ParentCode(code)) {
        // Codes missing from totals are skipped, but the walk goes on upward. With code 010203 and
        // a sum of 100, the entries 010203, 0102 and 01 each grow by 100 where they exist.
        const auto it = totals.find(code);
        if (it == totals.end())
            continue;
        for (int i = 0; i < sums.size(); ++i)
            (*it)[i] += sums[i];
    }
}

namespace {

// Twelve sums of MonthTotal, one per calendar month, so that a key is one result row.
QString MonthSums()
{
    QString text;
    // The case has no else branch, so a month with no rows sums to null, which ReadMonthSums reads
    // as 0.
    for (int m = 1; m <= 12; ++m)
        text += QStringLiteral(", sum(case when m.MonthX=%1 then me.MonthTotal end)").arg(m);
    return text;
}

// Reads "key, twelve month sums" rows into month sums per key.
QHash<QString, QList<double>> ReadMonthSums(TDatabase& db, const QString& sql, const TDBParameters& params)
{
    QHash<QString, QList<double>> sums;
    QSqlQuery q = db.OpenQuery(sql, params);
    while (q.next()) {
        // Column 0 is the key, and columns 1 to 12 hold January to December.
        QList<double> months(12, 0.0);
        for (int m = 0; m < 12; ++m)
            months[m] = q.value(m + 1).toDouble();
        sums.insert(q.value(0).toString(), months);
    }
    return sums;
}

const QString kMonthSelect = QStringLiteral(" from gz_monthemp me, gz_month m where me.MonthId=m.Id");

// The rows' code and name (the first two columns) and the key of each row (the column keyColumn).
void ReadCodeNameRows(TDatabase& db, const QString& sql, int keyColumn, QList<QPair<QString, QString>>& rows,
                      QList<QString>& keys)
{
    // Runs without parameters; keyColumn picks which selected column keys the sums.
    QSqlQuery q = db.OpenQuery(sql);
    while (q.next()) {
        rows.append({q.value(0).toString(), q.value(1).toString()});
        keys << q.value(keyColumn).toString();
    }
}

} // namespace

QHash<QString, QList<double>> TgzTotalByMonthSet::SumsByColumn(const QString& column, int firstYear, int lastYear)
{
    TDBParameters params;
    const QString period = PeriodCondition(firstYear, lastYear, 0, 0, params);
    // The column name goes into the query text itself, and the callers pass only EmpId or
    // EmpDeptId. The query returns one row per distinct value in the period.
    return ReadMonthSums(*m_db,
                         QStringLiteral("select me.%1").arg(column) + MonthSums() + kMonthSelect + period +
                             QStringLiteral(" group by me.%1").arg(column),
                         params);
}

void TgzTotalByMonthSet::SumByEmployee(int firstYear, int lastYear)
{
    const auto sums = SumsByColumn(QStringLiteral("EmpId"), firstYear, lastYear);
    QList<QPair<QString, QString>> rows;
    QList<QString> keys;
    // Rows show the employee code and name and are keyed by employee Id (column 2), the same key
    // the month sums are grouped by.
    ReadCodeNameRows(*m_db,
                     QStringLiteral("select e.Code, employee.Name, employee.Id from employee, empjoin e "
                                    "where employee.Id=e.EmpId order by e.Code"),
                     2, rows, keys);
    m_byDepartment = false;
    Fill(rows, keys, sums);
}

void TgzTotalByMonthSet::SumByDepartment(int firstYear, int lastYear)
{
    const auto sums = SumsByColumn(QStringLiteral("EmpDeptId"), firstYear, lastYear);
    TDepartmentSet departments(m_db);
    departments.LoadAll();
    QHash<QString, QList<double>> totals;
    QList<QPair<QString, QString>> rows;
    QList<QString> keys;
    TDataSet& ds = departments.DataSet();
    // Every department gets a row and a zeroed total even with no pay, so its branch can collect
    // the sums of its sub-departments.
    for (int r = 0; r < ds.RecordCount(); ++r) {
        const QString code = ds.Value(r, departments.CodeFld()->Index()).toString();
        rows.append({code, ds.Value(r, departments.NameFld()->Index()).toString()});
        keys << code;
        totals.insert(code, QList<double>(12, 0.0));
    }
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        AddToBranch(totals, it.key(), it.value());
    m_byDepartment = true;
    Fill(rows, keys, totals);
}

void TgzTotalByMonthSet::SumByAccount(int firstYear, int lastYear)
{
    TDBParameters params;
    const QString period = PeriodCondition(firstYear, lastYear, 0, 0, params);
    QList<QPair<QString, QString>> rows;
    QList<QString> keys;
    QHash<QString, QList<double>> sums;
    ReadCodeNameRows(*m_db, QStringLiteral("select Id, AcountName from gz_account order by Id"), 0, rows, keys);
    // Runs one query per set against that set's own table, so only employee-months with a row in
    // it count. Without GROUP BY the aggregate gives exactly one row, keyed by the constant 0, so
    // one.value finds it; the zero list is only a fallback.
    for (const QString& id : keys) {
        const auto one =
            ReadMonthSums(*m_db,
                          QStringLiteral("select 0%1 from gz_monthemp me, gz_month m, %2 t where me.MonthId=m.Id and "
                                         "me.Id=t.MonthempId")
                                  .arg(MonthSums(), TgzAccountTable::NameOf(id.toInt())) +
                              period,
                          params);
        sums.insert(id, one.value(QStringLiteral("0"), QList<double>(12, 0.0)));
    }
    m_byDepartment = false;
    Fill(rows, keys, sums);
}

void TgzTotalByMonthSet::Fill(const QList<QPair<QString, QString>>& rows, const QList<QString>& keys,
                              const QHash<QString, QList<double>>& sums)
{
    TDataSet& ds = DataSet();
    ds.DisableControls();
    ds.Close();
    ds.CreateDataSet();
    const int first = ds.FieldByName(QStringLiteral("Jan"))->Index();
    const int tot = ds.FieldByName(QStringLiteral("Tot"))->Index();
    const int topFirst = ds.FieldByName(kTopPrefix + QStringLiteral("Jan"))->Index();
    for (int r = 0; r < rows.size(); ++r) {
        ds.Append();
        ds.SetCurrentValue(0, rows[r].first);
        // A sub-department stands indented under its parent.
        const int level = m_byDepartment ? int(rows[r].first.size()) / 2 - 1 : 0;
        // Codes grow by two characters a level: 01 is level 0, 0102 is level 1 with two
        // ideographic spaces, and 010203 is level 2 with four. qMax keeps a one-character code at
        // level 0.
        ds.SetCurrentValue(1, QString(qMax(level, 0) * 2, QChar(0x3000)) + rows[r].second); // ideographic spaces
        const bool top = !m_byDepartment || TDepartmentSet::ParentCode(rows[r].first).isEmpty();
        // A key with no sums, such as an employee with no pay, leaves every month and the total
        // blank.
        const auto it = sums.constFind(keys[r]);
        if (it != sums.cend()) {
            // Tot adds the unrounded month sums and rounds once, so it can differ by a cent from
            // the sum of the rounded months shown.
            double total = 0;
            for (int m = 0; m < 12; ++m) {
                ds.SetCurrentValue(first + m, RoundCell(it->at(m)));
                if (top)
                    ds.SetCurrentValue(topFirst + m, RoundCell(it->at(m)));
                total += it->at(m);
            }
            ds.SetCurrentValue(tot, RoundCell(total));
            // topFirst + 12 is TopTot, the thirteenth Top field.
            if (top)
                ds.SetCurrentValue(topFirst + 12, RoundCell(total));
        }
        ds.Post();
    }
    ds.First();
    ds.EnableControls();
}
