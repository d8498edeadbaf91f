/*
 * Builds the per-item totals summary, by department or by employee. Read runs one grouped query
 * that joins gz_month, gz_monthemp and the set's own table, keyed by department or employee. For
 * each key it returns the item sums followed by the gross pay. The two Sum methods then rebuild
 * the data set in a fixed order: Begin, one AddRow per department or employee, then End.
 * m_byDepartment must be set before the rows are added, because AddRow uses it to decide which
 * rows also fill the hidden Top columns.
 */
#include "payroll/TgzTotalByItemSet.h"

#include "data/TDatabase.h"
#include "payroll/TgzAccountTable.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/TgzTotalByMonthSet.h"
#include "personnel/TDepartmentSet.h"

#include <QSqlQuery>
#include <algorithm>

// The field layout is positional: 0 is ObjectId, 1 is ObjectName, 2 to n+1 are the n number items
// and n+2 is Amount. The Top copies of the items and of Amount follow from n+3, and AddRow writes
// by these indexes.
TgzTotalByItemSet::TgzTotalByItemSet(const RgzAccount& account, TDatabase* db)
    : m_db(db ? db : &AppDatabase()), m_account(account)
{
    // The object's code (the department's code, the person's 档案号) starts hidden; its name shows.
    AddFieldDef(TFieldKind::WideString, QStringLiteral("ObjectId"), 50, false, QStringLiteral("编码"));
    AddFieldDef(TFieldKind::WideString, QStringLiteral("ObjectName"), 150, true, QStringLiteral("项目"));
    for (const RgzAccountfield& item : TgzAccountfieldsSet::ItemsOf(*m_db, account.Id)) {
        // Only number and whole-number items get a column, and their decimals are kept between 0
        // and 4.
        if (item.FieldType != RgzAccountfield::Number && item.FieldType != RgzAccountfield::WholeNumber)
            continue;
        m_items << item;
        AddField(TFieldKind::Float, item.FieldName(), true, item.FieldLabel)
            ->SetDecimals(std::clamp(item.Decimals, 0, 4));
    }
    AddField(TFieldKind::Float, QStringLiteral("Amount"), true, QStringLiteral("合计"))->SetDecimals(2);
    // The amounts again on top-level rows only (all rows but by department), hidden: a
    // print sums them, so sub-departments are not counted twice.
    for (const RgzAccountfield& item : m_items)
        AddField(TFieldKind::Float, TgzTotalByMonthSet::kTopPrefix + item.FieldName(), false)
            ->SetDecimals(std::clamp(item.Decimals, 0, 4));
    AddField(TFieldKind::Float, TgzTotalByMonthSet::kTopPrefix + QStringLiteral("Amount"), false)->SetDecimals(2);
}

TgzTotalByItemSet::~TgzTotalByItemSet() = default;

QString TgzTotalByItemSet::BuildItemSums() const
{
    QString text;
    // Items with Ids 5 and 7 give ", sum(f5) as tf5, sum(f7) as tf7". The leading comma follows
    // the group column in Read's select.
    for (const RgzAccountfield& item : m_items)
        text = QStringLiteral("%1, sum(f%2) as tf%2").arg(text).arg(item.Id);
    return QStringLiteral("%1, sum(MonthTotal) as tMonthTotal").arg(text);
}

QHash<QString, QList<double>> TgzTotalByItemSet::Read(const QString& groupColumn, int firstYear, int lastYear,
                                                      int firstMonth, int lastMonth) const
{
    TDBParameters params;
    const QString period = TgzTotalByMonthSet::PeriodCondition(firstYear, lastYear, firstMonth, lastMonth, params);
    // The period text either starts with " and" or is empty, so it extends the join conditions.
    // With no bounds, every stored month counts.
    const QString sql = QStringLiteral("select %1 %2 from gz_month m, gz_monthemp me, %3 t where m.Id=me.MonthId "
                                       "and me.Id=t.MonthempId%4 group by %1")
                            .arg(groupColumn, BuildItemSums(), TgzAccountTable::NameOf(m_account.Id), period);
    QHash<QString, QList<double>> sums;
    QSqlQuery q = m_db->OpenQuery(sql, params);
    const int columns = int(m_items.size()) + 1;
    while (q.next()) {
        // Column 0 is the group key, and columns 1 to n+1 are the sums in BuildItemSums order. A
        // null sum reads as 0.
        QList<double> row(columns, 0.0);
        for (int c = 0; c < columns; ++c)
            row[c] = q.value(c + 1).toDouble();
        sums.insert(q.value(0).toString(), row);
    }
    return sums;
}

void TgzTotalByItemSet::Begin()
{
    TDataSet& ds = DataSet();
    // Controls stay disabled while the set is closed and refilled, until End enables them again.
    ds.DisableControls();
    ds.Close();
    ds.CreateDataSet();
}

void TgzTotalByItemSet::AddRow(const QString& id, const QString& name, const QList<double>* sums)
{
    TDataSet& ds = DataSet();
    ds.Append();
    ds.SetCurrentValue(0, id);
    ds.SetCurrentValue(1, name);
    // By employee, every row is top-level; by department, only a code with no parent code is. With
    // 3 items, topFirst is 6, so sum c goes to fields 2 + c and 6 + c.
    const bool top = !m_byDepartment || TDepartmentSet::ParentCode(id).isEmpty();
    const int topFirst = 2 + int(m_items.size()) + 1;
    // Without sums, as for an employee with no pay in the period, the row keeps empty cells.
    if (sums)
        for (int c = 0; c < sums->size(); ++c) {
            ds.SetCurrentValue(2 + c, TgzTotalByMonthSet::RoundCell(sums->at(c)));
            if (top)
                ds.SetCurrentValue(topFirst + c, TgzTotalByMonthSet::RoundCell(sums->at(c)));
        }
    ds.Post();
}

void TgzTotalByItemSet::End()
{
    DataSet().First();
    DataSet().EnableControls();
}

void TgzTotalByItemSet::SumByDepartment(int firstYear, int lastYear, int firstMonth, int lastMonth)
{
    const auto sums = Read(QStringLiteral("me.EmpDeptId"), firstYear, lastYear, firstMonth, lastMonth);
    TDepartmentSet departments(m_db);
    departments.LoadAll();
    const TDataSet& depts = departments.DataSet();
    QHash<QString, QList<double>> totals;
    const int columns = int(m_items.size()) + 1;
    // Every department starts with zeroed totals, so the lookup below always finds its code. Sums
    // under a department code that has no record only reach those of its ancestors that do.
    for (int r = 0; r < depts.RecordCount(); ++r)
        totals.insert(depts.Value(r, departments.CodeFld()->Index()).toString(), QList<double>(columns, 0.0));
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        TgzTotalByMonthSet::AddToBranch(totals, it.key(), it.value());
    m_byDepartment = true;
    Begin();
    for (int r = 0; r < depts.RecordCount(); ++r) {
        const QString code = depts.Value(r, departments.CodeFld()->Index()).toString();
        const auto it = totals.constFind(code);
        AddRow(code, depts.Value(r, departments.PathFld()->Index()).toString(), &*it);
        ReportProgress(depts.RecordCount(), r + 1);
    }
    End();
}

void TgzTotalByItemSet::SumByEmployee(int firstYear, int lastYear, int firstMonth, int lastMonth)
{
    const auto sums = Read(QStringLiteral("me.EmpId"), firstYear, lastYear, firstMonth, lastMonth);
    struct Row
    {
        QString code, name, id;
    };
    QList<Row> rows;
    {
        // The employee list is read in code order before the data set is rebuilt. Rows are keyed
        // by employee Id, to match Read's grouping, while showing the code.
        QSqlQuery q = m_db->OpenQuery(QStringLiteral(
            "select e.Code, employee.Name, employee.Id from employee, empjoin e where employee.Id=e.EmpId "
            "order by e.Code"));
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }
    m_byDepartment = false;
    Begin();
    for (int r = 0; r < rows.size(); ++r) {
        const auto it = sums.constFind(rows[r].id);
        AddRow(rows[r].code, rows[r].name, it == sums.cend() ? nullptr : &*it);
        ReportProgress(int(rows.size()), r + 1);
    }
    End();
}
