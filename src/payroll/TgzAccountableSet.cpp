/*
 * A salary set's pay sheet: it reads rows from the set's own table, joined with the
 * employee-month, month, employee and join records, then computes the formula items and writes
 * changes back. The constructor fixes every field. A formula item gets a hidden stored column, a
 * shown computed "c" column and a hidden "z" mark for a divisor of 0. OpenMonth compiles the
 * formulas, loads year-to-date sums, computes every row and records each row's typed inputs in
 * m_loaded. SaveSheet compares rows against m_loaded and guards each write with the month lock and
 * the employee-month's RowVer. When a conflict is found, it reads the stored values back into the
 * window and throws. StoreComputed writes all computed values in batches, and AddEmployee and
 * RemoveRow each change one row in their own transaction.
 */
#include "payroll/TgzAccountableSet.h"

#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "data/TSqlDialect.h"
#include "data/TTransaction.h"
#include "data/ValueText.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/TgzFormula.h"
#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Null equals only null, so "" against null differs. If either side is a string, the two compare
// as text; otherwise they compare as numbers, so an integer 5 matches a double 5.0.
bool SameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

} // namespace

// The order of m_items is the order ItemsOf returns. Every per-item vector built later (formulas,
// columns, row values) is indexed by the same position.
TgzAccountableSet::TgzAccountableSet(const RgzAccount& account, TDatabase* db) : TQuerySet(db), m_account(account)
{
    // Items of a type the program does not know get no field and take no part.
    for (const RgzAccountfield& item : TgzAccountfieldsSet::ItemsOf(*m_db, account.Id))
        if (item.FieldType >= RgzAccountfield::Number && item.FieldType <= RgzAccountfield::WholeNumber)
            m_items << item;
    // Registers a field and, when asked, also adds it to the read-only list.
    auto add = [&](TFieldKind kind, const char* name, int size, bool visible, const QString& label, bool readOnly) {
        AddField(kind, QString::fromLatin1(name), size, visible, label);
        if (readOnly)
            AddReadOnly(QString::fromLatin1(name));
    };
    add(TFieldKind::Integer, "Id", -1, false, {}, true);
    add(TFieldKind::Integer, "YearX", -1, true, QStringLiteral("年"), true);
    add(TFieldKind::Integer, "MonthX", -1, true, QStringLiteral("月"), true);
    add(TFieldKind::Integer, "MonthempId", -1, false, {}, true);
    add(TFieldKind::Integer, "EmpId", -1, false, {}, true);
    add(TFieldKind::Integer, "RowVer", -1, false, {}, true); // the pay row's version as read
    add(TFieldKind::WideString, "EmpName", 50, true, QStringLiteral("姓名"), true);
    add(TFieldKind::WideString, "EmpCode", 50, true, QStringLiteral("工号"), true);
    for (const RgzAccountfield& item : m_items) {
        TFieldKind kind = TFieldKind::Float;
        int size = -1;
        if (item.FieldType == RgzAccountfield::Text) {
            kind = TFieldKind::WideString;
            size = 50;
        } else if (item.FieldType == RgzAccountfield::WholeNumber) {
            kind = TFieldKind::Integer;
        }
        // Amounts show their places with thousands separators, and export so.
        const int decimals = item.IsText() ? -1 : DecimalsOf(item);
        // An item without a formula is one visible cell that the user types.
        if (!item.HasFormula()) {
            AddField(kind, item.FieldName(), size, true, item.FieldLabel);
            FieldByName(item.FieldName())->SetDecimals(decimals);
            continue;
        }
        // A formula item keeps the stored value in a hidden column, which RowsComputedAnew and
        // SaveSheet compare against the read-only computed "c" column the sheet shows.
        AddField(kind, item.FieldName(), size, false, item.FieldLabel + QStringLiteral("物理"));
        AddField(kind, item.FieldName() + QLatin1Char('c'), size, true, item.FieldLabel);
        FieldByName(item.FieldName())->SetDecimals(decimals);
        FieldByName(item.FieldName() + QLatin1Char('c'))->SetDecimals(decimals);
        AddReadOnly(item.FieldName() + QLatin1Char('c'));
        // Marks the rows on which the formula met a divisor of 0 and left its cell empty.
        AddField(TFieldKind::Integer, QStringLiteral("z%1").arg(item.Id), -1, false, {});
    }
    AddField(TFieldKind::Float, QStringLiteral("MonthPayment"), -1, true, QStringLiteral("实发"));
    FieldByName(QStringLiteral("MonthPayment"))->SetDecimals(2);
    // A set with a net pay item takes the month's 实发 from it; it is not typed then.
    for (const RgzAccountfield& item : m_items)
        if (item.IsNet && !item.IsText())
            AddReadOnly(QStringLiteral("MonthPayment"));
}

// m_readOnlyFields is a comma-terminated list of names, for example "Id,YearX,", which
// IsReadOnlyField reads. The field itself is flagged on every call.
void TgzAccountableSet::AddReadOnly(const QString& name)
{
    if (!m_readOnlyFields.contains(name + QLatin1Char(',')))
        m_readOnlyFields += name + QLatin1Char(',');
    FieldByName(name)->SetReadOnly(true); // an editing grid leaves it as it is
}

bool TgzAccountableSet::IsReadOnlyField(const TField* field) const
{
    // A null field gives false. The name must equal a whole entry; the empty entry after the last
    // comma matches no field.
    return field && m_readOnlyFields.split(QLatin1Char(',')).contains(field->FieldName());
}

int TgzAccountableSet::DecimalsOf(const RgzAccountfield& item)
{
    // Whole numbers always get 0 places; any other item is clamped to 0–4, so 6 becomes 4 and -1
    // becomes 0.
    return item.FieldType == RgzAccountfield::WholeNumber ? 0 : std::clamp(item.Decimals, 0, 4);
}

// Rebuilds m_formulas and m_columns parallel to m_items, and sizes m_rowValues as ComputeRow's
// scratch array. It reads field indexes, so it must run before ComputeRow and LoadYearToDate.
void TgzAccountableSet::CompileFormulas()
{
    m_formulas.clear();
    m_formulas.resize(size_t(m_items.size()));
    m_columns.clear();
    m_netShown = -1;
    for (int i = 0; i < m_items.size(); ++i) {
        const RgzAccountfield& item = m_items[i];
        ItemColumns c{FieldByName(item.FieldName())->Index(), -1, -1, DecimalsOf(item)};
        if (item.HasFormula()) {
            // Each compiled formula gets the dialect, the whole item list and its own position.
            m_formulas[size_t(i)].emplace(m_db->Dialect(), m_items, i);
            c.computed = FieldByName(item.FieldName() + QLatin1Char('c'))->Index();
            c.zero = FieldByName(QStringLiteral("z%1").arg(item.Id))->Index();
        }
        // Only the first non-text net item counts. Its shown column is the computed one for a
        // formula item, otherwise the typed one.
        if (item.IsNet && !item.IsText() && m_netShown < 0)
            m_netShown = c.computed >= 0 ? c.computed : c.input;
        m_columns.push_back(c);
    }
    m_empIdField = FieldByName(QStringLiteral("EmpId"))->Index();
    m_paymentField = FieldByName(QStringLiteral("MonthPayment"))->Index();
    m_rowValues.assign(size_t(m_items.size()), TgzValue{});
}

// Reads m_formulas, so it must run after CompileFormulas. It collects the positions of items whose
// labels appear in a formula that uses year-to-date values. For each such item, it sums per
// employee every same-labelled, non-text item column across all sets, over the months of m_year
// before m_month. For March, that means January and February.
void TgzAccountableSet::LoadYearToDate()
{
    m_yearToDate.clear();
    QList<int> wanted; // positions of the items 本年累计 names
    for (int i = 0; i < m_items.size(); ++i)
        if (const auto& f = m_formulas[size_t(i)]; f && f->UsesYearToDate())
            for (const QString& label : TgzFormula::UsedLabels(m_items[i].FieldFormula, LabelsOf(m_items)))
                if (const int at = int(LabelsOf(m_items).indexOf(label)); at >= 0 && !wanted.contains(at))
                    wanted << at;
    // With no such formula, or no month opened (m_year 0), the map stays empty and ComputeRow
    // passes no year-to-date function.
    if (wanted.isEmpty() || m_year <= 0)
        return;
    // An item of that label in any set: the employee may have been paid from another one.
    for (int position : wanted) {
        QList<QPair<QString, QString>> sources; // table, column
        {
            QSqlQuery q =
                m_db->OpenQuery(QStringLiteral("select a.Acountable, f.Id from gz_accountfields f, gz_account a "
                                               "where f.AcountId=a.Id and f.FieldLabel=:Label and "
                                               "f.FieldType<>:Text"),
                                {{QStringLiteral("Label"), m_items[position].FieldLabel},
                                 {QStringLiteral("Text"), int(RgzAccountfield::Text)}});
            while (q.next())
                sources.append({q.value(0).toString(), QStringLiteral("f%1").arg(q.value(1).toInt())});
        }
        for (const auto& [table, column] : sources) {
            // Table and column names come from gz_account and item keys and are spliced into the
            // text; the year and month are bound.
            QSqlQuery q = m_db->OpenQuery(
                QStringLiteral("select me.EmpId, sum(d.%1) from %2 d, gz_monthemp me, gz_month m where "
                               "d.MonthempId=me.Id and me.MonthId=m.Id and m.YearX=:YearX and m.MonthX<:MonthX "
                               "group by me.EmpId")
                    .arg(column, table),
                {{QStringLiteral("YearX"), m_year}, {QStringLiteral("MonthX"), m_month}});
            while (q.next())
                m_yearToDate[q.value(0).toInt()][position] += q.value(1).toDouble();
        }
    }
}

QVariant TgzAccountableSet::Shown(int row, const RgzAccountfield& item) const
{
    // The value the sheet shows: the computed "c" column for a formula item, the typed cell
    // otherwise.
    const QString name = item.HasFormula() ? item.FieldName() + QLatin1Char('c') : item.FieldName();
    return DataSet().Value(row, FieldByName(name)->Index());
}

// Walks the items in order. A formula reads the shared value array, in which the items before it
// on this row are already set. Its rounded result goes both into that array and into the computed
// cell. A typed item only copies its cell into the array. Returns whether any formula on the row
// met a divisor of 0 and left its cell empty.
bool TgzAccountableSet::ComputeRow(int row)
{
    TDataSet& ds = DataSet();
    std::vector<TgzValue>& values = m_rowValues; // every entry is set below
    TgzFormula::YearToDate yearToDate;
    // An employee without earlier pay this year gets 0 for every year-to-date lookup. When nothing
    // was loaded, the function stays empty.
    if (!m_yearToDate.isEmpty()) {
        const auto earlier = m_yearToDate.constFind(ds.Value(row, m_empIdField).toInt());
        if (earlier != m_yearToDate.constEnd())
            yearToDate = [earlier](int item) { return earlier->value(item); };
        else
            yearToDate = [](int) { return 0.0; };
    }
    bool anyZero = false;
    for (int i = 0; i < m_items.size(); ++i) {
        const ItemColumns& columns = m_columns[size_t(i)];
        TgzValue& v = values[size_t(i)];
        if (const auto& f = m_formulas[size_t(i)]) {
            bool zero = false;
            v = f->Evaluate(values.data(), &zero, yearToDate);
            if (v.kind == TgzValue::Kind::Number) {
                // The result is rounded before later items read it, so they compute with the value
                // as shown.
                v.number = TgzFormula::Round(v.number, columns.decimals);
                ds.SetNumber(row, columns.computed, v.number);
            } else {
                ds.SetValue(row, columns.computed, v.kind == TgzValue::Kind::Text ? QVariant(v.text) : QVariant());
            }
            // The mark is written only to set it or to clear a value already there, so a row with
            // no problem is left untouched.
            const bool zeroShown = zero && v.IsNull();
            if (zeroShown || !ds.IsNull(row, columns.zero))
                ds.SetValue(row, columns.zero, zeroShown ? QVariant(1) : QVariant());
            anyZero = anyZero || zeroShown;
            continue;
        }
        if (ds.IsNull(row, columns.input))
            v = TgzValue{};
        else
            v = m_items[i].IsText() ? TgzValue::Of(ds.Value(row, columns.input).toString())
                                    : TgzValue::Of(ds.Number(row, columns.input));
    }
    // Without a net item, m_netShown is -1 and MonthPayment stays as typed. With one, MonthPayment
    // copies the net cell, and becomes empty when that cell is empty.
    if (m_netShown >= 0 && ds.IsNull(row, m_netShown))
        ds.SetValue(row, m_paymentField, QVariant());
    else if (m_netShown >= 0)
        ds.SetNumber(row, m_paymentField, ds.Number(row, m_netShown));
    return anyZero;
}

QVariant TgzAccountableSet::NetPayOf(int row) const
{
    // Uses the first non-text net item's shown value, else the typed MonthPayment cell.
    for (const RgzAccountfield& item : m_items)
        if (item.IsNet && !item.IsText())
            return Shown(row, item);
    return DataSet().Value(row, FieldByName(QStringLiteral("MonthPayment"))->Index());
}

double TgzAccountableSet::TotalOf(int row) const
{
    // Uses the first non-text total item. An empty value converts to 0, and a set without a total
    // item gives 0.
    for (const RgzAccountfield& item : m_items)
        if (item.IsTotal && !item.IsText())
            return Shown(row, item).toDouble();
    return 0;
}

int TgzAccountableSet::RowsComputedAnew() const
{
    // Stored values are never recomputed, so there is nothing to count.
    if (m_useStoredValues || !Active())
        return 0;
    int rows = 0;
    const TDataSet& ds = DataSet();
    const int storedTotal = FieldByName(QStringLiteral("MonthTotal"))->Index();
    for (int row = 0; row < ds.RecordCount(); ++row) {
        // This is the same test SaveSheet uses to pick rows. A stored empty MonthTotal against a
        // computed 0 counts as different.
        bool differs = !SameValue(ds.Value(row, storedTotal), TotalOf(row));
        for (const RgzAccountfield& item : m_items)
            if (!differs && item.HasFormula())
                differs = !SameValue(ds.Value(row, FieldByName(item.FieldName())->Index()), Shown(row, item));
        rows += differs ? 1 : 0;
    }
    return rows;
}

int TgzAccountableSet::OpenMonth(int year, int month, bool useStoredValues)
{
    m_useStoredValues = useStoredValues;
    m_year = year;
    m_month = month;
    // One month's sheet names its year and month in the title, not on every row.
    ShowPeriodColumns(false);
    {
        QSqlQuery q = m_db->OpenQuery(QStringLiteral("select Id from gz_month where YearX=:YearX and MonthX=:MonthX"),
                                      {{QStringLiteral("YearX"), year}, {QStringLiteral("MonthX"), month}});
        // m_monthId is 0 when the month has no row.
        m_monthId = q.next() ? q.value(0).toInt() : 0;
    }
    // The month's key is a number read from the database; nothing typed enters the text.
    const int count =
        OpenSql(SelectRows({}, QStringLiteral("and m.Id=%1").arg(m_monthId)) + QStringLiteral(" order by d.Id"));
    // With stored values, the "c" columns keep what SelectRows copied from the stored columns, and
    // no formula is compiled.
    if (!useStoredValues) {
        CompileFormulas();
        LoadYearToDate();
        // Lists follow once, not once a cell.
        DataSet().DisableControls();
        for (int row = 0; row < count; ++row)
            ComputeRow(row);
        DataSet().EnableControls();
    }
    // The baseline is taken after computing, so net pay filled in by formulas does not count as
    // typed when SaveSheet compares.
    m_loaded.clear();
    const TField* id = FieldByName(QStringLiteral("Id"));
    for (int row = 0; row < count; ++row)
        m_loaded.insert(DataSet().Value(row, id->Index()).toInt(), Inputs(row));
    return count;
}

// A formula item's stored column is selected twice: as itself and as its "c" alias, plus an empty
// "z" mark. extraColumns must start with a comma and condition with "and", since both are spliced
// in as they are.
QString TgzAccountableSet::SelectRows(const QString& extraColumns, const QString& condition) const
{
    QString columns = QStringLiteral("d.Id, d.MonthempId");
    for (const RgzAccountfield& item : m_items) {
        columns += QStringLiteral(", d.") + item.FieldName();
        if (item.HasFormula()) // the computed value, and the mark of a divisor of 0 (empty until computed)
            columns += QStringLiteral(", d.%1 as %1c, cast(null as integer) as z%2").arg(item.FieldName()).arg(item.Id);
    }
    return QStringLiteral(
               "select %1%2, e.Name as EmpName, ej.Code as EmpCode, me.EmpId, me.MonthTotal, "
               "me.MonthPayment, me.RowVer, m.YearX, m.MonthX from %3 d, gz_month m, gz_monthemp me, employee e, "
               "empjoin ej where d.MonthempId=me.Id and me.MonthId=m.Id and me.EmpId=e.Id and "
               "e.Id=ej.EmpId %4")
        .arg(columns, extraColumns, m_account.Acountable, condition);
}

void TgzAccountableSet::ShowPeriodColumns(bool shown)
{
    FieldByName(QStringLiteral("YearX"))->SetVisible(shown);
    FieldByName(QStringLiteral("MonthX"))->SetVisible(shown);
}

int TgzAccountableSet::OpenHistory(int empId, const QString& deptCode)
{
    m_useStoredValues = true;
    // A zero month key also makes SaveSheet's month lookup find no row.
    m_monthId = 0; // nothing to save: the rows span months
    ShowPeriodColumns(true);
    QString condition;
    TDBParameters params;
    if (empId > 0) {
        condition += QStringLiteral(" and e.Id=:EmpId");
        params << TDBParameter{QStringLiteral("EmpId"), empId};
    }
    if (!deptCode.isEmpty()) {
        condition += QStringLiteral(" and me.EmpDeptId like :Dept");
        // The department code is matched as a prefix, so "01" takes "0102" as well.
        params << TDBParameter{QStringLiteral("Dept"), deptCode + QLatin1Char('%')};
    }
    // The baseline is cleared, so every row's cells would count as typed against an empty
    // baseline.
    const int count = OpenSql(SelectRows({}, condition) + QStringLiteral(" order by m.YearX, m.MonthX"), params);
    m_loaded.clear();
    return count;
}

// Adds the employee to the month in one transaction. It returns false with a message when the
// month is gone or the employee is already in it, and throws when the month is locked. A return
// before Commit leaves nothing written.
bool TgzAccountableSet::AddEmployee(int year, int month, const REmployee& employee, const REmpjoin& join)
{
    const QString table = m_account.Acountable;
    int monthempId = 0;
    int rowId = 0;
    {
        TTransaction transaction(*m_db);
        const TDBParameters yearMonth{{QStringLiteral("YearX"), year}, {QStringLiteral("MonthX"), month}};
        // The no-op update takes the month row's lock, so a concurrent lock or save waits, and the
        // Locked flag read next stays valid until the commit.
        m_db->ExecSql(QStringLiteral("update gz_month set Locked=Locked where YearX=:YearX and MonthX=:MonthX"),
                      yearMonth);
        int monthId = 0;
        {
            QSqlQuery q = m_db->OpenQuery(
                QStringLiteral("select Id, Locked from gz_month where YearX=:YearX and MonthX=:MonthX"), yearMonth);
            if (!q.next()) {
                ShowInfo(QStringLiteral("该月工资已不存在, 不能添加"));
                return false;
            }
            if (q.value(1).toBool())
                throw TQmError(QStringLiteral("对不起, %1年%2月工资数据已锁定.").arg(year).arg(month));
            monthId = q.value(0).toInt();
        }
        QString dept;
        {
            QSqlQuery q =
                m_db->OpenQuery(QStringLiteral("select 1 from gz_monthemp where MonthId=:MonthId and EmpId=:EmpId"),
                                {{QStringLiteral("MonthId"), monthId}, {QStringLiteral("EmpId"), employee.Id}});
            if (q.next()) {
                ShowInfo(QStringLiteral("该员工已存在,不允许重复添加"));
                return false;
            }
            QSqlQuery d = m_db->OpenQuery(QStringLiteral("select DutyDeptId from empjoin where EmpId=:EmpId"),
                                          {{QStringLiteral("EmpId"), employee.Id}});
            // The employee's current duty department wins; the join record given by the caller is
            // the fallback.
            dept = d.next() ? d.value(0).toString() : join.DutyDeptId;
        }
        monthempId = m_db->NewId(QStringLiteral("gz_monthemp"));
        m_db->ExecSql(QStringLiteral("insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId)values(:Id, :MonthId, "
                                     ":EmpId, :EmpDeptId)"),
                      {{QStringLiteral("Id"), monthempId},
                       {QStringLiteral("MonthId"), monthId},
                       {QStringLiteral("EmpId"), employee.Id},
                       {QStringLiteral("EmpDeptId"), dept}});
        rowId = m_db->NewId(table);
        // The new employee-month is inserted without a RowVer. SaveSheet's coalesce(RowVer,0)
        // matches it against the 0 given to the local row.
        if (m_db->ExecSql(QStringLiteral("insert into %1(Id, MonthempId)values(:Id, :MonthempId)").arg(table),
                          {{QStringLiteral("Id"), rowId}, {QStringLiteral("MonthempId"), monthempId}}) != 1)
            return false;
        transaction.Commit();
    }
    // The sheet shows the row only once it is stored.
    if (!Active() || year != m_year || month != m_month)
        return true;
    const TDBParameters row{{QStringLiteral("Id"), rowId},          {QStringLiteral("MonthempId"), monthempId},
                            {QStringLiteral("EmpId"), employee.Id}, {QStringLiteral("EmpName"), employee.Name},
                            {QStringLiteral("EmpCode"), join.Code}, {QStringLiteral("YearX"), year},
                            {QStringLiteral("MonthX"), month},      {QStringLiteral("RowVer"), 0}};
    TDataSet& ds = DataSet();
    // The appended row gets only keys and names; item cells start empty until ComputeRow fills the
    // formulas.
    ds.Append();
    for (const TDBParameter& p : row)
        FieldByName(p.Name)->SetValue(p.Value);
    ds.Post();
    if (!m_useStoredValues)
        ComputeRow(ds.RecNo());
    // The new row's baseline is recorded, so only cells typed into it later count as changes.
    m_loaded.insert(rowId, Inputs(ds.RecNo()));
    return true;
}

// Deletes one pay row and its employee-month in one transaction. It returns false when the row is
// not found or a delete touches other than one row, and throws when the month is locked. The local
// row and its baseline go only after the commit.
bool TgzAccountableSet::RemoveRow(int id)
{
    const QString table = m_account.Acountable;
    {
        TTransaction transaction(*m_db);
        int monthempId = 0;
        {
            QSqlQuery q = m_db->OpenQuery(QStringLiteral("select d.MonthempId, m.Id, m.YearX, m.MonthX from %1 d, "
                                                         "gz_monthemp me, gz_month m where d.Id=:Id and "
                                                         "d.MonthempId=me.Id and me.MonthId=m.Id")
                                              .arg(table),
                                          {{QStringLiteral("Id"), id}});
            if (!q.next())
                return false;
            monthempId = q.value(0).toInt();
            const int monthId = q.value(1).toInt();
            const int year = q.value(2).toInt();
            const int month = q.value(3).toInt();
            q.finish();
            // Locks the month row before reading Locked, as AddEmployee does.
            m_db->ExecSql(QStringLiteral("update gz_month set Locked=Locked where Id=:Id"),
                          {{QStringLiteral("Id"), monthId}});
            QSqlQuery locked = m_db->OpenQuery(QStringLiteral("select Locked from gz_month where Id=:Id"),
                                               {{QStringLiteral("Id"), monthId}});
            if (locked.next() && locked.value(0).toBool())
                throw TQmError(QStringLiteral("对不起, %1年%2月工资数据已锁定.").arg(year).arg(month));
        }
        if (m_db->ExecSql(QStringLiteral("delete from %1 where Id=:Id").arg(table), {{QStringLiteral("Id"), id}}) != 1)
            return false;
        if (m_db->ExecSql(QStringLiteral("delete from gz_monthemp where Id=:Id"),
                          {{QStringLiteral("Id"), monthempId}}) != 1)
            return false;
        transaction.Commit();
    }
    m_loaded.remove(id);
    if (Active() && DataSet().Locate(QStringLiteral("Id"), id))
        DeleteCurrent();
    return true;
}

QStringList TgzAccountableSet::InputFields() const
{
    // The order of these names fixes the order of Inputs, m_loaded entries and StoredRows.
    // MonthPayment always comes last, which SaveSheet relies on for paymentCell.
    QStringList names;
    for (const RgzAccountfield& item : m_items)
        if (!item.HasFormula())
            names << item.FieldName();
    names << QStringLiteral("MonthPayment");
    return names;
}

QVariantList TgzAccountableSet::Inputs(int row) const
{
    // The cache is filled on the first call. Fields are only added in the constructor, so the
    // indexes stay valid.
    if (m_inputIndexes.empty())
        for (const QString& name : InputFields())
            m_inputIndexes.push_back(FieldByName(name)->Index());
    QVariantList values;
    values.reserve(qsizetype(m_inputIndexes.size()));
    for (int field : m_inputIndexes)
        values << DataSet().Value(row, field);
    return values;
}

// For each formula item, lists the employees whose "z" mark is set. It names the first 10 and then
// gives the total, so 13 rows read as ten names followed by the count 13. Returns empty when
// nothing is marked or the set is closed.
QString TgzAccountableSet::ZeroDivisionNotice() const
{
    if (!Active())
        return {};
    QList<int> rows(RecordCount());
    std::iota(rows.begin(), rows.end(), 0);
    QStringList problems;
    const int name = FieldByName(QStringLiteral("EmpName"))->Index();
    for (const RgzAccountfield& item : m_items) {
        const TField* flag = item.HasFormula() ? FieldByName(QStringLiteral("z%1").arg(item.Id)) : nullptr;
        if (!flag)
            continue;
        QStringList names;
        for (int row : rows)
            if (!DataSet().Value(row, flag->Index()).isNull())
                names << DataSet().Value(row, name).toString();
        if (names.isEmpty())
            continue;
        const int shown = 10;
        QString who = QStringList(names.mid(0, shown)).join(QStringLiteral("、"));
        if (names.size() > shown)
            who += QStringLiteral(" 等 %1 人").arg(names.size());
        problems << QStringLiteral("\"%1\": %2").arg(item.FieldLabel, who);
    }
    if (problems.isEmpty())
        return {};
    return QStringLiteral("公式出现除数为零, 这些单元格留空: ") + problems.join(QStringLiteral("; "));
}

void TgzAccountableSet::RecalcRow(int row)
{
    // Rows shown with stored values are never recomputed.
    if (m_useStoredValues)
        return;
    TDataSet& ds = DataSet();
    // Typed amounts are kept to the fen (whole numbers to units), as they are shown.
    for (const RgzAccountfield& item : m_items) {
        if (item.HasFormula())
            continue;
        CheckText(item, row);
        const int field = FieldByName(item.FieldName())->Index();
        if (const QVariant typed = ds.Value(row, field); !item.IsText() && typed.isValid() && !typed.isNull()) {
            const double rounded = TgzFormula::Round(typed.toDouble(), DecimalsOf(item));
            if (rounded != typed.toDouble())
                ds.SetValue(row, field, rounded);
        }
    }
    const int payment = FieldByName(QStringLiteral("MonthPayment"))->Index();
    if (const QVariant typed = ds.Value(row, payment); typed.isValid() && !typed.isNull()) {
        const double rounded = TgzFormula::Round(typed.toDouble(), 2);
        if (rounded != typed.toDouble())
            ds.SetValue(row, payment, rounded);
    }
    // Compiles the formulas when no month was computed yet, for example after OpenHistory or
    // OpenMonth with stored values.
    if (m_formulas.size() != size_t(m_items.size()))
        CompileFormulas();
    ComputeRow(row);
}

void TgzAccountableSet::CheckText(const RgzAccountfield& item, int row) const
{
    // The same limit on every engine, before anything is written.
    const qsizetype length = DataSet().Value(row, FieldByName(item.FieldName())->Index()).toString().size();
    if (item.IsText() && length > 50)
        throw TQmError(QStringLiteral("%1 太长: 最多 50 个字符, 现有 %2 个。").arg(item.FieldLabel).arg(length));
}

// Reloads the items with the constructor's type filter and compares them position by position. A
// different count, an item moved to another position, or a change of type, trimmed formula, label
// or places all count as changed.
bool TgzAccountableSet::ItemsChangedSinceOpened() const
{
    RgzAccountfields stored;
    for (const RgzAccountfield& item : TgzAccountfieldsSet::ItemsOf(*m_db, m_account.Id))
        if (item.FieldType >= RgzAccountfield::Number && item.FieldType <= RgzAccountfield::WholeNumber)
            stored << item;
    if (stored.size() != m_items.size())
        return true;
    for (int i = 0; i < stored.size(); ++i)
        if (stored[i].Id != m_items[i].Id || stored[i].FieldType != m_items[i].FieldType ||
            stored[i].FieldFormula.trimmed() != m_items[i].FieldFormula.trimmed() ||
            stored[i].FieldLabel != m_items[i].FieldLabel || stored[i].Decimals != m_items[i].Decimals)
            return true;
    return false;
}

// For each changed row, records the row key, employee, code and name, and for each typed cell its
// name, the baseline value and the current one. A row picked only because its computed values
// differ carries no cell changes. A row without a baseline logs invalid values as before.
TChangeLog::TPreparedRows TgzAccountableSet::LoggedChanges(const QList<std::pair<int, QList<int>>>& changed,
                                                           const QStringList& inputs) const
{
    // The typed cells with the values the sheet read and the ones saved.
    const TDataSet& ds = DataSet();
    const int idField = FieldByName(QStringLiteral("Id"))->Index();
    const int empField = FieldByName(QStringLiteral("EmpId"))->Index();
    const int codeField = FieldByName(QStringLiteral("EmpCode"))->Index();
    const int nameField = FieldByName(QStringLiteral("EmpName"))->Index();
    QList<TChangeLog::TRowChange> rows;
    rows.reserve(changed.size());
    for (const auto& [row, cells] : changed) {
        const QVariantList loaded = m_loaded.value(ds.Value(row, idField).toInt());
        TChangeLog::TRowChange typed{ds.Value(row, idField).toString(),
                                     ds.Value(row, empField).toInt(),
                                     ds.Value(row, codeField).toString(),
                                     ds.Value(row, nameField).toString(),
                                     {}};
        for (int k : cells)
            typed.changes.append({inputs[k], TChangeLog::ValueForLog(loaded.value(k)),
                                  TChangeLog::ValueForLog(ds.Value(row, FieldByName(inputs[k])->Index()))});
        rows << typed;
    }
    return TChangeLog::PrepareRows(m_account.Acountable, rows);
}

// Finds the rows to write, prepares their log and then, in one transaction, checks the month lock
// and that the items are unchanged. Each row's employee-month is updated under its RowVer, then
// its set row. Every conflicting row is collected, not just the first. With no conflict, the log
// is written and committed; otherwise the stored values are read inside the transaction.
// TakeStoredRows then always throws, so the reopen at the end runs only after a successful save.
void TgzAccountableSet::SaveSheet()
{
    FlushEdits();
    TDataSet& ds = DataSet();
    const int keep = ds.RecNo();
    const QStringList inputs = InputFields();
    const int idField = FieldByName(QStringLiteral("Id"))->Index();
    const int versionField = FieldByName(QStringLiteral("RowVer"))->Index();
    QList<int> conflicts; // rows saved elsewhere since this window read them
    QList<PayRowValues> stored;
    // The rows to write: those with cells typed here (only those cells are written of
    // what was typed), and those whose computed values or gross pay differ from what is
    // stored (a formula changed since the month was saved).
    const int storedTotal = FieldByName(QStringLiteral("MonthTotal"))->Index();
    QList<std::pair<int, QList<int>>> changed;
    for (int row = 0; row < ds.RecordCount(); ++row) {
        const QVariantList before = m_loaded.value(ds.Value(row, idField).toInt());
        const QVariantList now = Inputs(row);
        QList<int> cells;
        for (int k = 0; k < now.size(); ++k)
            if (before.size() != now.size() || !SameValue(before[k], now[k]))
                cells << k;
        bool computedAnew = !SameValue(ds.Value(row, storedTotal), TotalOf(row));
        for (const RgzAccountfield& item : m_items)
            if (!computedAnew && item.HasFormula())
                computedAnew = !SameValue(ds.Value(row, FieldByName(item.FieldName())->Index()), Shown(row, item));
        if (!cells.isEmpty() || computedAnew)
            changed.append({row, cells});
    }
    // Made ready before the transaction, which then holds the database no longer for it.
    const TChangeLog::TPreparedRows logged = LoggedChanges(changed, inputs);
    {
        TTransaction transaction(*m_db);
        // The month row's lock: a lock set by another workstation is seen, and none can be
        // set until this save ends.
        m_db->ExecSql(QStringLiteral("update gz_month set Locked=Locked where Id=:Id"),
                      {{QStringLiteral("Id"), m_monthId}});
        QSqlQuery month = m_db->OpenQuery(QStringLiteral("select Locked from gz_month where Id=:Id"),
                                          {{QStringLiteral("Id"), m_monthId}});
        if (!month.next())
            throw TQmError(QStringLiteral("该月工资已不存在"));
        if (month.value(0).toBool())
            throw TQmError(QStringLiteral("对不起, %1年%2月工资数据已锁定.").arg(m_year).arg(m_month));
        month.finish();
        // Values computed with items or formulas changed since the sheet was opened would be
        // stored wrong: such a save is refused.
        if (ItemsChangedSinceOpened())
            throw TQmError(QStringLiteral("工资帐套的项目或公式已被修改, 请重新打开工资表, 按新的公式计算后再保存."));

        for (const auto& [row, cells] : changed)
            for (int k : cells)
                for (const RgzAccountfield& item : m_items)
                    if (item.FieldName() == inputs[k])
                        CheckText(item, row);
        // MonthPayment is the last input (see InputFields). It lives in gz_monthemp, not in the
        // set's table.
        const int paymentCell = int(inputs.size()) - 1;
        const int monthempField = FieldByName(QStringLiteral("MonthempId"))->Index();
        auto deleted = [&](int row) {
            return TQmError(QStringLiteral("%1 的工资行已被其他用户删除, 没有保存任何数据")
                                .arg(ds.Value(row, FieldByName(QStringLiteral("EmpName"))->Index()).toString()));
        };
        for (int n = 0; n < changed.size(); ++n) {
            const auto& [row, cells] = changed[n];
            // The employee-month's version, raised by this save; a row saved elsewhere since
            // it was read matches no version and is refused.
            const int version = ds.Value(row, versionField).toInt();
            TDBParameters monthemp{{QStringLiteral("Id"), ds.Value(row, monthempField)},
                                   {QStringLiteral("RowVer"), version},
                                   {QStringLiteral("NewVer"), version + 1},
                                   {QStringLiteral("MonthTotal"), TotalOf(row)}};
            QString payment;
            const bool netItem = std::any_of(m_items.cbegin(), m_items.cend(),
                                             [](const RgzAccountfield& item) { return item.IsNet && !item.IsText(); });
            // With a net item, MonthPayment is written from the net item on every written row;
            // otherwise only when it was typed.
            if (netItem) {
                payment = QStringLiteral(", MonthPayment=:MonthPayment");
                monthemp << TDBParameter{QStringLiteral("MonthPayment"), NetPayOf(row)};
            } else if (cells.contains(paymentCell)) {
                payment = QStringLiteral(", MonthPayment=:MonthPayment");
                monthemp << TDBParameter{QStringLiteral("MonthPayment"),
                                         ds.Value(row, FieldByName(inputs[paymentCell])->Index())};
            }
            // coalesce lets a never-saved employee-month (empty RowVer) match version 0. One row
            // updated means the version still matched and has now been raised.
            if (m_db->ExecSql(QStringLiteral("update gz_monthemp set RowVer=:NewVer, MonthTotal=:MonthTotal%1 where "
                                             "Id=:Id and coalesce(RowVer,0)=:RowVer")
                                  .arg(payment),
                              monthemp) != 1) {
                // No employee-month at all means the row was deleted, which stops the save;
                // otherwise it was saved elsewhere and is collected as a conflict.
                QSqlQuery q = m_db->OpenQuery(QStringLiteral("select 1 from gz_monthemp where Id=:Id"),
                                              {{QStringLiteral("Id"), ds.Value(row, monthempField)}});
                if (!q.next())
                    throw deleted(row);
                conflicts << row;
                continue;
            }
            // The typed cells of this window, then every computed item of the row.
            QStringList assignments;
            TDBParameters params{{QStringLiteral("Id"), ds.Value(row, idField)}};
            for (int k : cells) {
                if (k == paymentCell)
                    continue;
                assignments << QStringLiteral("%1=:%1").arg(inputs[k]);
                params << TDBParameter{inputs[k], ds.Value(row, FieldByName(inputs[k])->Index())};
            }
            for (const RgzAccountfield& item : m_items) {
                if (!item.HasFormula())
                    continue;
                assignments << QStringLiteral("%1=:%1").arg(item.FieldName());
                params << TDBParameter{item.FieldName(), Shown(row, item)};
            }
            // Assignments are empty only when the row has no typed item cell and the set has no
            // formula, for example when only MonthPayment was typed. An update count other than
            // one means the pay row is gone, and throwing inside the scope leaves the transaction
            // uncommitted.
            if (!assignments.isEmpty() &&
                m_db->ExecSql(QStringLiteral("update %1 set %2 where Id=:Id")
                                  .arg(m_account.Acountable, assignments.join(QLatin1Char(','))),
                              params) != 1)
                throw deleted(row);
            if (OnProgress)
                OnProgress(int(changed.size()), n + 1);
        }
        if (conflicts.isEmpty())
            TChangeLog::WriteRows(*m_db, logged);
        if (!conflicts.isEmpty()) {
            // Nothing is written (the transaction ends without a commit); what is stored now
            // is read for the window.
            stored = StoredRows(conflicts);
        } else {
            transaction.Commit();
        }
    }
    if (!conflicts.isEmpty())
        TakeStoredRows(conflicts, stored);
    // Reopening reads the raised RowVer values and resets the baseline to what was saved.
    OpenMonth(m_year, m_month, m_useStoredValues);
    if (keep >= 0 && keep < RecordCount())
        ds.SetRecNo(keep);
}

// Writes every row's computed items, total and net pay, and raises each employee-month's RowVer. A
// sheet open elsewhere then meets a conflict on its next save.
void TgzAccountableSet::StoreComputed()
{
    // A statement for every 200 rows of the set's table and one for their employee-months:
    // a month of 10,000 employees takes a hundred round trips, not twenty thousand. The
    // values are computed numbers and texts written as literals (texts with their quotes
    // doubled); every one is cast, so that a column of empty values keeps its type.
    const TSqlDialect& d = m_db->Dialect();
    const QString number = d.ColumnType({QStringLiteral("v"), TColumnType::Float});
    const QString whole = d.ColumnType({QStringLiteral("v"), TColumnType::Integer});
    const QString text = d.ColumnType({QStringLiteral("v"), TColumnType::Text, 50});
    auto literal = [&](const QVariant& v, const QString& type) {
        // Invalid, null or non-finite values become NULL. Texts are quoted by the dialect. Numbers
        // keep 17 significant digits, so the stored double reads back equal.
        QString value = QStringLiteral("NULL");
        if (v.isValid() && !v.isNull()) {
            if (type == text)
                value = d.TextLiteral(v.toString());
            else if (std::isfinite(v.toDouble()))
                value = QString::number(v.toDouble(), 'g', 17);
        }
        return QStringLiteral("cast(%1 as %2)").arg(value, type);
    };
    QList<int> computed;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].HasFormula())
            computed << i;
    const bool net = std::any_of(m_items.cbegin(), m_items.cend(),
                                 [](const RgzAccountfield& item) { return item.IsNet && !item.IsText(); });
    const TDataSet& ds = DataSet();
    const int idField = FieldByName(QStringLiteral("Id"))->Index();
    const int monthempField = FieldByName(QStringLiteral("MonthempId"))->Index();
    QStringList assignments;
    // column1 holds the row key, so the first formula item reads v.column2 and the second reads
    // v.column3.
    for (int k = 0; k < computed.size(); ++k)
        assignments << QStringLiteral("%1=v.column%2").arg(m_items[computed[k]].FieldName()).arg(k + 2);
    TTransaction transaction(*m_db);
    constexpr int kRowsPerStatement = 200;
    // 450 rows give three passes: rows 0–199, 200–399 and 400–449.
    for (int first = 0; first < ds.RecordCount(); first += kRowsPerStatement) {
        QStringList tableRows;
        QStringList monthRows;
        for (int row = first; row < std::min(first + kRowsPerStatement, ds.RecordCount()); ++row) {
            QStringList cells{QString::number(ds.Value(row, idField).toInt())};
            for (int i : computed) {
                const RgzAccountfield& item = m_items[i];
                cells << literal(Shown(row, item), item.IsText()                                    ? text
                                                   : item.FieldType == RgzAccountfield::WholeNumber ? whole
                                                                                                    : number);
            }
            tableRows << QLatin1Char('(') + cells.join(QLatin1Char(',')) + QLatin1Char(')');
            // Each employee-month tuple is (key, total, net pay). The net column is written only
            // when the set has a net item.
            monthRows << QStringLiteral("(%1,%2,%3)")
                             .arg(ds.Value(row, monthempField).toInt())
                             .arg(literal(TotalOf(row), number), literal(NetPayOf(row), number));
        }
        if (!assignments.isEmpty())
            m_db->ExecCommand(
                QStringLiteral("update %1 set %2 from (values %3) v where %1.Id=v.column1")
                    .arg(m_account.Acountable, assignments.join(QLatin1Char(',')), tableRows.join(QLatin1Char(','))));
        m_db->ExecCommand(
            QStringLiteral("update gz_monthemp set RowVer=coalesce(RowVer,0)+1, MonthTotal=v.column2%1 "
                           "from (values %2) v where gz_monthemp.Id=v.column1")
                .arg(net ? QStringLiteral(", MonthPayment=v.column3") : QString(), monthRows.join(QLatin1Char(','))));
    }
    // All batches share one transaction, and nothing is kept unless every batch succeeds.
    transaction.Commit();
}

// Reads the current RowVer and input values of the given rows: MonthPayment from gz_monthemp, the
// other inputs from the set's table. Values start at column 2 in InputFields order, matching
// Inputs. A row deleted in the meantime is simply absent from the result.
QList<TgzAccountableSet::PayRowValues> TgzAccountableSet::StoredRows(const QList<int>& rows) const
{
    QStringList ids;
    const int idField = FieldByName(QStringLiteral("Id"))->Index();
    for (int row : rows)
        ids << QString::number(DataSet().Value(row, idField).toInt()); // keys read from the database
    QString columns;
    for (const QString& name : InputFields())
        columns += (name == QLatin1String("MonthPayment") ? QStringLiteral(", me.") : QStringLiteral(", d.")) + name;
    QSqlQuery q = m_db->OpenQuery(QStringLiteral("select d.Id, me.RowVer%1 from %2 d, gz_monthemp me where "
                                                 "d.MonthempId=me.Id and d.Id in (%3)")
                                      .arg(columns, m_account.Acountable, ids.join(QLatin1Char(','))));
    QList<PayRowValues> stored;
    while (q.next()) {
        PayRowValues values{q.value(0).toInt(), q.value(1).toInt(), {}};
        for (int k = 2; k < q.record().count(); ++k)
            values.inputs << q.value(k);
        stored << values;
    }
    return stored;
}

// For each conflicting row still stored, records where this window's value differs from the stored
// one. Cells not typed here take the stored value, and the row takes the stored RowVer and
// baseline before it is recomputed. A row missing from stored is skipped. It always ends by
// throwing the conflict with the names and differences.
void TgzAccountableSet::TakeStoredRows(const QList<int>& rows, const QList<PayRowValues>& stored)
{
    TDataSet& ds = DataSet();
    const QStringList inputs = InputFields();
    const int idField = FieldByName(QStringLiteral("Id"))->Index();
    const int nameField = FieldByName(QStringLiteral("EmpName"))->Index();
    QStringList names;
    QList<TRecordConflict::Difference> differences;
    for (int row : rows) {
        const int id = ds.Value(row, idField).toInt();
        const auto found =
            std::find_if(stored.cbegin(), stored.cend(), [id](const PayRowValues& v) { return v.id == id; });
        if (found == stored.cend())
            continue;
        const QString name = ds.Value(row, nameField).toString();
        names << name;
        const QVariantList before = m_loaded.value(id);
        for (int k = 0; k < inputs.size() && k < found->inputs.size(); ++k) {
            const TField* field = FieldByName(inputs[k]);
            const QVariant mine = ds.Value(row, field->Index());
            const QVariant theirs = field->Coerce(found->inputs[k]);
            // A baseline missing or of another length counts every cell as typed here.
            const bool typedHere = before.size() != inputs.size() || !SameValue(before[k], mine);
            if (!SameValue(mine, theirs))
                differences << TRecordConflict::Difference{name + QStringLiteral(" · ") + field->DisplayLabel(),
                                                           PlainValueText(mine), PlainValueText(theirs)};
            // A cell typed here keeps the typed value; the others show what is stored now.
            if (!typedHere)
                ds.SetValue(row, field->Index(), theirs);
        }
        ds.SetValue(row, FieldByName(QStringLiteral("RowVer"))->Index(), found->version);
        // With the stored inputs as the new baseline and the stored version taken, the cells kept
        // from typing still differ, so the next save writes them over the stored version.
        m_loaded.insert(id, found->inputs);
        RecalcRow(row);
    }
    throw TRecordConflict(
        QStringLiteral("该员工的工资已被其他用户修改: %1。为免覆盖他人的修改, 本次没有保存任何数据。\r\n"
                       "窗口中已换成现在保存的值, 您修改过的单元格仍是您的输入; 请核对后再保存。")
            .arg(names.join(QStringLiteral("、"))),
        differences);
}
