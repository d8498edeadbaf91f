#pragma once

#include "data/TChangeLog.h"
#include "data/TQmClientDataSet.h"
#include "data/TQuerySet.h"
#include "payroll/RgzAccount.h"
#include "payroll/RgzAccountfield.h"
#include "payroll/TgzFormula.h"

#include <QHash>
#include <QVariantList>
#include <optional>
#include <vector>

// The pay sheet of one salary account set for one month: the rows of the set's table with
// the employee and the month. Formula items are computed in memory, row by row in
// calculation order (TgzFormula::Evaluate), alike on every engine. A formula item f<Id>
// carries the stored value (hidden) and f<Id>c the computed one (shown, read-only). Amounts
// are rounded half away from zero to the fen (whole numbers to units) as they are computed
// and as they are typed, so a column adds up to its printed total.
struct REmployee;
struct REmpjoin;

class TgzAccountableSet : public TQuerySet
{
public:
    explicit TgzAccountableSet(const RgzAccount& account, TDatabase* db = nullptr);

    const RgzAccount& Account() const { return m_account; }
    const RgzAccountfields& Items() const { return m_items; }

    // Shows the month: with useStoredValues (a locked month) exactly the values stored at the
    // last save, otherwise every formula computed from the inputs. A division by zero leaves
    // its cells empty (ZeroDivisionNotice names them).
    int OpenMonth(int year, int month, bool useStoredValues);
    // Every stored row of one employee (Id > 0) and/or of a department and those below it
    // (code not empty) across months, in month order, with the stored values.
    int OpenHistory(int empId, const QString& deptCode);
    // Gives the employee a row in the month, in one transaction that refuses a locked month
    // and an employee who already has a row in that month (in any set); the row records the
    // employee's current department and joins the sheet once stored.
    bool AddEmployee(int year, int month, const REmployee& employee, const REmpjoin& join);
    // Removes a sheet row with its employee-month in one transaction; a locked month refuses.
    bool RemoveRow(int id);
    // Rounds the row's typed amounts and computes its formula items again (in memory).
    void RecalcRow(int row);
    // Rows whose computed values or gross pay differ from the stored ones (a formula changed
    // since the month was saved); 0 in a locked month.
    int RowsComputedAnew() const;
    // Which items met a divisor of 0 on which employees' rows, for the window's hint line
    // ("" when none).
    QString ZeroDivisionNotice() const;
    // Saves in one transaction the rows the user changed or whose computed values differ
    // from the stored ones: the input cells the user changed (nothing else typed), every
    // computed item and MonthTotal. Each employee-month carries a version that the save of its row raises: a
    // row saved elsewhere since this sheet read it refuses the whole save (TRecordConflict,
    // "该员工的工资已被其他用户修改"), and the sheet then shows the stored values except in the
    // cells typed here, ready to be saved again. Refused too when the month is locked
    // (checked under the month row's lock); a failure leaves the month as it was. The sheet
    // is shown again afterwards.
    void SaveSheet();
    // Stores what the open month computes (every formula item, MonthTotal and, with a net pay
    // item, MonthPayment) for every row at once, inside the caller's transaction: a month just
    // created, whose rows nobody else has seen.
    void StoreComputed();
    // The set's items or formulas were changed (in 工资帐套, here or elsewhere) since this
    // sheet read them.
    bool ItemsChangedSinceOpened() const;

    bool UseStoredValues() const { return m_useStoredValues; }
    const QString& ReadOnlyFields() const { return m_readOnlyFields; }
    bool IsReadOnlyField(const TField* field) const;

    // Raised by SaveSheet after each written row (rows to write, rows written).
    TCalcProgressEvent OnProgress;

private:
    // 年 and 月 as columns: shown in a history, which spans months; not in one month's sheet.
    void ShowPeriodColumns(bool shown);
    struct PayRowValues
    {
        int id;
        int version;
        QVariantList inputs; // in the order of InputFields
    };

    void AddReadOnly(const QString& name);
    // The sheet's statement: known columns only (f<Id>c a copy of a formula item's stored value).
    QString SelectRows(const QString& extraColumns, const QString& condition) const;
    // The items' formulas, compiled once (empty for items without one).
    void CompileFormulas();
    // Each employee's sums of the items 本年累计 names, over the earlier months of the year.
    void LoadYearToDate();
    // Computes the row's formula items into f<Id>c (and z<Id>: a divisor was 0); true when
    // one met a divisor of 0.
    bool ComputeRow(int row);
    // The value the sheet shows for an item (the computed one of a formula item).
    QVariant Shown(int row, const RgzAccountfield& item) const;
    // The gross pay the row stores as MonthTotal: its total item, 0 without one.
    double TotalOf(int row) const;
    // The row's net pay: its net pay item's value, or the typed 实发 without one.
    QVariant NetPayOf(int row) const;
    // Decimals of an item's amounts.
    static int DecimalsOf(const RgzAccountfield& item);
    // The fields the user may change: items without formula, then net pay.
    QStringList InputFields() const;
    QVariantList Inputs(int row) const;
    // What is stored now for the sheet's rows.
    QList<PayRowValues> StoredRows(const QList<int>& rows) const;
    // After a refused save: the rows take the stored values and versions except in the
    // cells typed here, and the conflict is raised with the differences.
    [[noreturn]] void TakeStoredRows(const QList<int>& rows, const QList<PayRowValues>& stored);
    // Refuses a text item's value over 50 characters.
    void CheckText(const RgzAccountfield& item, int row) const;
    // The change log's entries of a save: each changed row's typed cells (positions in inputs).
    TChangeLog::TPreparedRows LoggedChanges(const QList<std::pair<int, QList<int>>>& changed,
                                            const QStringList& inputs) const;

    RgzAccount m_account;
    RgzAccountfields m_items;
    std::vector<std::optional<TgzFormula>> m_formulas; // by item position
    struct ItemColumns
    {
        int input;    // f<Id>
        int computed; // f<Id>c of a formula item, else -1
        int zero;     // z<Id> of a formula item, else -1
        int decimals; // places a computed number is rounded to
    };
    std::vector<ItemColumns> m_columns; // by item position, with the formulas
    int m_empIdField = -1;
    int m_netShown = -1;                         // the column showing the net pay item, or -1
    int m_paymentField = -1;                     // MonthPayment
    std::vector<TgzValue> m_rowValues;           // ComputeRow's working row, kept to spare an allocation a row
    mutable std::vector<int> m_inputIndexes;     // the fields of InputFields
    QHash<int, QHash<int, double>> m_yearToDate; // employee -> item position -> earlier months' sum
    bool m_useStoredValues = false;
    QString m_readOnlyFields;
    int m_monthId = 0;
    int m_year = 0;
    int m_month = 0;
    QHash<int, QVariantList> m_loaded; // row Id -> inputs as read
};
