#pragma once

#include "data/TQmClientDataSet.h"
#include "data/TQuerySet.h"
#include "payroll/RgzAccount.h"
#include "payroll/RgzAccountfield.h"

#include <QHash>
#include <QVariantList>

// The pay sheet of one salary account set for one month: the rows of the set's table with
// the employee and the month. Formula items are computed by the database over the whole
// sheet at once: the month goes into a scratch table of the session and one UPDATE per
// formula item, in calculation order, computes every row. A formula item f<Id> carries the
// stored value (hidden) and f<Id>c the computed one (shown, read-only).
struct REmployee;
struct REmpjoin;

class TgzAccountableSet : public TQuerySet
{
public:
    explicit TgzAccountableSet(const RgzAccount& account, TDatabase* db = nullptr);
    ~TgzAccountableSet() override;

    const RgzAccount& Account() const { return m_account; }
    const RgzAccountfields& Items() const { return m_items; }

    // Shows the month: with useStoredValues (a locked month) exactly the values stored at the
    // last save, otherwise every formula computed from the inputs. A division by zero leaves
    // its cells empty and is told once, naming the items and employees.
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
    // Computes the formula items of one row again after its inputs were edited.
    void RecalcRow(int row);
    // Saves in one transaction: the cells of inputs or net pay the user changed (nothing
    // else of the row), then every formula item of the month from the stored inputs, then
    // MonthTotal. Each employee-month carries a version that the save of its row raises: a
    // row saved elsewhere since this sheet read it refuses the whole save (TRecordConflict,
    // "该员工的工资已被其他用户修改"), and the sheet then shows the stored values except in the
    // cells typed here, ready to be saved again. Refused too when the month is locked
    // (checked under the month row's lock); a failure leaves the month as it was. The sheet
    // is shown again afterwards.
    void SaveSheet();
    // The set's items or formulas were changed (in 工资帐套, here or elsewhere) since this
    // sheet read them.
    bool ItemsChangedSinceOpened() const;

    bool UseStoredValues() const { return m_useStoredValues; }
    const QString& ReadOnlyFields() const { return m_readOnlyFields; }
    bool IsReadOnlyField(const TField* field) const;

    // Raised by SaveSheet after each written row (rows to write, rows written).
    TCalcProgressEvent OnProgress;

private:
    struct PayRowValues
    {
        int id;
        int version;
        QVariantList inputs; // in the order of InputFields
    };

    bool ScratchReady() const;
    // The scratch table holds the month's stored rows (created in this session when needed).
    void FillScratch();
    void AddReadOnly(const QString& name);
    QString Scratch() const;
    // The sheet's statement: known columns only (f<Id>c a copy of a formula item's stored value).
    QString SelectRows(const QString& extraColumns, const QString& condition) const;
    QString ColumnInScratch(const RgzAccountfield& item) const;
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
    // Tells once which items met a divisor of 0 on which of the rows.
    void CheckZeroDivisions(const QList<int>& rows);
    // The statement that computes the formula item at the position in the scratch table.
    QString FormulaUpdate(int position) const;

    RgzAccount m_account;
    int m_sheetNumber;
    RgzAccountfields m_items;
    bool m_useStoredValues = false;
    QString m_readOnlyFields;
    bool m_scratchReady = false; // the scratch table exists with this sheet's columns
    int m_scratchSession = -1;   // in that session of the connection (TDatabase::SessionNumber)
    int m_monthId = 0;
    int m_year = 0;
    int m_month = 0;
    QHash<int, QVariantList> m_loaded; // row Id -> inputs as read
};
