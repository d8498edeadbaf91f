/*
 * Keeps which salary account set pays each on-job employee, in gz_accountemp. OpenMembers first
 * gives every joined employee a row with no set, then reloads the set names into m_names, lists
 * the employees and records each one's AccountId in m_loaded. ChangedRows compares the grid
 * against that snapshot, and SaveMembers writes, logs and then re-snapshots only those rows. The
 * shown set name is computed from AccountId through m_names on every read, so ReadAccountNames
 * must have run for names to appear. AccountOfEmployee reads one employee's set straight from the
 * table.
 */
#include "payroll/TgzAccountempSet.h"

#include "data/TChangeLog.h"
#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "personnel/TDeptIdField.h"
#include "personnel/TEmponWhere.h"

#include <QSet>
#include <QSqlQuery>

TgzAccountempSet::TgzAccountempSet(TDatabase* db) : TQuerySet(db), m_accounts(db)
{
    AddField(TFieldKind::Integer, QStringLiteral("AccountId"), -1, false);
    TField* name = DataSet().AddCalcField(TFieldKind::WideString, QStringLiteral("AccountName"),
                                          QStringLiteral("适用账套"), [this](const TDataSet& ds, int row) -> QVariant {
                                              // The lookup runs at every read: a null AccountId
                                              // shows nothing, and an Id missing from m_names
                                              // shows an empty string.
                                              const QVariant id =
                                                  ds.Value(row, ds.FieldByName(QStringLiteral("AccountId"))->Index());
                                              return id.isNull() ? QVariant() : QVariant(m_names.value(id.toInt()));
                                          });
    name->SetLookupKeyField(QStringLiteral("AccountId"));
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("EmpCode"), 50, true, QStringLiteral("档案号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
    AddField(TFieldKind::DateTime, QStringLiteral("Dutydate"), -1, true, QStringLiteral("入职日期"));
    TDeptIdField(DataSet(), QStringLiteral("DutyDeptPath"), QStringLiteral("DutyDeptName"),
                 QStringLiteral("DutyDeptId"));
    AddField(TFieldKind::WideString, QStringLiteral("DutyName"), 50, true, QStringLiteral("职务"));
    AddField(TFieldKind::WideString, QStringLiteral("Sex"), 4, true, QStringLiteral("性别"));
    AddField(TFieldKind::WideString, QStringLiteral("Diploma"), 10, true, QStringLiteral("学历"));
    AddField(TFieldKind::WideString, QStringLiteral("JobTitle"), 20, true, QStringLiteral("职称"));
    AddField(TFieldKind::WideString, QStringLiteral("Tel"), 50, true, QStringLiteral("联系电话"));
    AddField(TFieldKind::WideString, QStringLiteral("BankId"), 50, true, QStringLiteral("工资帐号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmployType"), 50, true, QStringLiteral("聘用方式"));
    // Every column is made read-only first, then AccountId and its shown name are opened again, so
    // the set is the only thing the user can change.
    for (int f = 0; f < DataSet().FieldCount(); ++f)
        DataSet().Field(f)->SetReadOnly(true);
    FieldByName(QStringLiteral("AccountId"))->SetReadOnly(false);
    name->SetReadOnly(false);
}

void TgzAccountempSet::ReadAccountNames()
{
    // Every set is read, not only active ones, so a row still assigned to an inactive set keeps
    // showing its name; the hash is rebuilt from scratch each time.
    m_accounts.OpenAll();
    m_names.clear();
    TDataSet& ds = m_accounts.DataSet();
    const int id = ds.FieldByName(QStringLiteral("Id"))->Index();
    const int name = ds.FieldByName(QStringLiteral("AcountName"))->Index();
    for (int row = 0; row < ds.RecordCount(); ++row)
        m_names.insert(ds.Value(row, id).toInt(), ds.Value(row, name).toString());
}

QList<QPair<QVariant, QString>> TgzAccountempSet::AccountChoices()
{
    // The null choice comes first. Only sets with Active true follow, and the set list is read on
    // first use when it is not open yet.
    QList<QPair<QVariant, QString>> choices{{QVariant(), QStringLiteral("(无)")}};
    TDataSet& ds = m_accounts.DataSet();
    if (!ds.Active())
        ReadAccountNames();
    const int id = ds.FieldByName(QStringLiteral("Id"))->Index();
    const int name = ds.FieldByName(QStringLiteral("AcountName"))->Index();
    const int active = ds.FieldByName(QStringLiteral("Active"))->Index();
    for (int row = 0; row < ds.RecordCount(); ++row)
        if (ds.Value(row, active).toBool())
            choices.append({ds.Value(row, id).toInt(), ds.Value(row, name).toString()});
    return choices;
}

int TgzAccountempSet::OpenMembers(TEmponWhere* criteria, int accountFilter)
{
    // The key on EmpId keeps one row per employee; NOT EXISTS lets a second workstation's
    // listing insert nothing twice.
    m_db->ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) select null, ej.EmpId from empjoin ej "
                                 "where not exists (select 1 from gz_accountemp x where x.EmpId=ej.EmpId)"));
    ReadAccountNames();
    // Conditions are appended as " and ..." clauses. For example, a filter of 3 adds
    // "ae.AccountId=3", 0 adds "is null", and -1 adds nothing, so everyone is listed. The filter
    // is formatted as an integer.
    QString conditions = TCustomWhere::ConditionsOf(criteria, *m_db);
    if (accountFilter > 0)
        conditions += QStringLiteral(" and ae.AccountId=%1").arg(accountFilter);
    else if (accountFilter == 0)
        conditions += QStringLiteral(" and ae.AccountId is null");
    // The condition "e.JoutId is null" keeps only on-job employees. The list is ordered by code
    // and then by Id, so employees who share a code keep a stable order.
    const int count =
        OpenSql(QStringLiteral("select ae.AccountId, ae.EmpId, ej.Code as EmpCode, e.Name as EmpName, ej.Dutydate, "
                               "ej.DutyDeptId, ej.DutyName, e.Sex, e.Diploma, e.JobTitle, e.Tel, ej.BankId, "
                               "ej.EmployType from gz_accountemp ae, employee e, empjoin ej where ae.EmpId=e.Id and "
                               "ej.EmpId=e.Id and e.JoutId is null") +
                conditions + QStringLiteral(" order by ej.Code, e.Id"));
    // The snapshot is keyed by EmpId, not by grid row, so ChangedRows matches rows by employee.
    m_loaded.clear();
    TDataSet& ds = DataSet();
    const int emp = ds.FieldByName(QStringLiteral("EmpId"))->Index();
    const int account = ds.FieldByName(QStringLiteral("AccountId"))->Index();
    for (int row = 0; row < ds.RecordCount(); ++row)
        m_loaded.insert(ds.Value(row, emp).toInt(), ds.Value(row, account));
    return count;
}

QList<int> TgzAccountempSet::ChangedRows()
{
    QList<int> rows;
    TDataSet& ds = DataSet();
    if (!ds.Active())
        return rows;
    // Flushing first makes a cell still being edited count as changed.
    ds.FlushEdits();
    const int emp = ds.FieldByName(QStringLiteral("EmpId"))->Index();
    const int account = ds.FieldByName(QStringLiteral("AccountId"))->Index();
    for (int row = 0; row < ds.RecordCount(); ++row) {
        const QVariant now = ds.Value(row, account);
        const QVariant before = m_loaded.value(ds.Value(row, emp).toInt());
        // A row counts as changed when it moves from no set to a set or back, or to another Id.
        // For example, null to 2 counts and 2 to 2 does not. An employee missing from m_loaded
        // reads as null, which means no set.
        if (now.isNull() != before.isNull() || (!now.isNull() && now.toInt() != before.toInt()))
            rows << row;
    }
    return rows;
}

int TgzAccountempSet::ChangedCount()
{
    return int(ChangedRows().size());
}

int TgzAccountempSet::SaveMembers()
{
    const QList<int> rows = ChangedRows();
    // When nothing changed, no transaction is opened and the result is 0.
    if (rows.isEmpty())
        return 0;
    TDataSet& ds = DataSet();
    const int emp = ds.FieldByName(QStringLiteral("EmpId"))->Index();
    const int account = ds.FieldByName(QStringLiteral("AccountId"))->Index();
    {
        TTransaction transaction(*m_db);
        // Each chosen set row is locked and must still exist: its deletion takes the same
        // lock and empties its members, so nobody ends up in a set that is gone.
        QSet<int> sets;
        for (int row : rows)
            if (!ds.Value(row, account).isNull())
                sets.insert(ds.Value(row, account).toInt());
        // The no-op update takes the set row's lock and returns the number of affected rows. Any
        // count but 1 means the set is gone, and the throw leaves before Commit and before
        // m_loaded is updated.
        for (int id : sets)
            if (m_db->ExecSql(QStringLiteral("update gz_account set Active=Active where Id=:Id"),
                              {{QStringLiteral("Id"), id}}) != 1)
                throw TQmError(QStringLiteral("账套\"%1\"已被删除, 请刷新后重新选择.").arg(m_names.value(id)));
        // Each member's set before and after, by the sets' names.
        const int code = ds.FieldByName(QStringLiteral("EmpCode"))->Index();
        const int name = ds.FieldByName(QStringLiteral("EmpName"))->Index();
        const auto setName = [this](const QVariant& id) {
            // A set missing from m_names is logged by its Id text, and no set is logged as an
            // empty string.
            return id.isNull() ? QString() : m_names.value(id.toInt(), id.toString());
        };
        QList<TChangeLog::TRowChange> logged;
        // Log entries are built before the writes and take the old value from m_loaded, which
        // still holds the listed or last saved set.
        for (int row : rows) {
            const int empId = ds.Value(row, emp).toInt();
            logged << TChangeLog::TRowChange{
                QString::number(empId),
                empId,
                ds.Value(row, code).toString(),
                ds.Value(row, name).toString(),
                {{QStringLiteral("AccountId"), setName(m_loaded.value(empId)), setName(ds.Value(row, account))}}};
        }
        int written = 0;
        for (int row : rows) {
            m_db->ExecSql(
                QStringLiteral("update gz_accountemp set AccountId=:AccountId where EmpId=:EmpId"),
                {{QStringLiteral("AccountId"), ds.Value(row, account)}, {QStringLiteral("EmpId"), ds.Value(row, emp)}});
            // Progress is reported per row. For example, with 3 rows the calls are (3,1), (3,2)
            // and (3,3).
            if (OnProgress)
                OnProgress(int(rows.size()), ++written);
        }
        // The log is written inside the same transaction, so it commits or fails together with the
        // updates.
        TChangeLog::RowsChanged(*m_db, QStringLiteral("gz_accountemp"), logged);
        transaction.Commit();
    }
    // The snapshot takes the new sets only after a successful commit, so ChangedCount drops to 0,
    // while a failed save keeps the rows counted as changed.
    for (int row : rows)
        m_loaded.insert(ds.Value(row, emp).toInt(), ds.Value(row, account));
    return int(rows.size());
}

bool TgzAccountempSet::AccountOfEmployee(TDatabase& db, int empId, int& accountId)
{
    QSqlQuery q = db.OpenQuery(QStringLiteral("select AccountId from gz_accountemp where EmpId=:EmpId"),
                               {{QStringLiteral("EmpId"), empId}});
    // No row for the employee returns false and leaves accountId untouched. A null AccountId,
    // meaning no set, is reported as 0.
    if (!q.next())
        return false;
    accountId = q.value(0).isNull() ? 0 : q.value(0).toInt();
    return true;
}
