#pragma once

#include "data/TQmClientDataSet.h"
#include "data/TQuerySet.h"
#include "payroll/TgzAccountSet.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>

class TEmponWhere;

// Which salary account set pays each on-job employee (table gz_accountemp, one row per
// employee, EmpId its key). The list shows the set's name (适用账套) beside the employee's data;
// only the set can be changed. Saving writes the rows whose set changed, in one transaction.
class TgzAccountempSet : public TQuerySet
{
public:
    explicit TgzAccountempSet(TDatabase* db = nullptr);

    // Lists on-job employees matching the criteria (none: all) by set: > 0 that set's
    // members, 0 those without a set, < 0 everybody. Every joined employee without a row gets
    // one (no set) first.
    int OpenMembers(TEmponWhere* criteria, int accountFilter);
    // Writes the rows whose set the user changed since they were listed; returns how many.
    // A set deleted meanwhile refuses the whole save.
    int SaveMembers();
    // Rows whose set was changed and not saved yet.
    int ChangedCount();

    // The sets, every one (OpenAll order), for the set drop-down and the names shown.
    TgzAccountSet& Accounts() { return m_accounts; }
    // What the set column offers: "(无)" and the sets in use. A row of a historical set keeps
    // showing its name.
    QList<QPair<QVariant, QString>> AccountChoices();

    // The employee's set: true with the set's Id (0 for none) when the employee has a row.
    static bool AccountOfEmployee(TDatabase& db, int empId, int& accountId);

    // Raised by SaveMembers after each written row (rows to write, rows written).
    TCalcProgressEvent OnProgress;

private:
    void ReadAccountNames();
    QList<int> ChangedRows();

    TgzAccountSet m_accounts;
    QHash<int, QString> m_names;   // set Id -> name
    QHash<int, QVariant> m_loaded; // EmpId -> AccountId as listed or last saved
};
