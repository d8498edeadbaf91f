/*
 * Wraps gz_account as a query set and moves rows between it and RgzAccount through ReadAccount and
 * WriteAccount. SaveAccount writes the struct into the dataset, then in a transaction either
 * updates the row with a version check and a change-log entry, or inserts it with a new id and a
 * freshly created per-set table. On any exception the edits are cancelled and the exception
 * rethrown; on success they are posted and read back into the caller's struct. DeleteAccount
 * refuses while the set's table holds data; otherwise it removes memberships, table, items, grid
 * layouts and the row in one transaction.
 */
#include "payroll/TgzAccountSet.h"

#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "data/TTransaction.h"
#include "payroll/TgzAccountTable.h"

// No RowVer field is declared here; ReadAccount and WriteAccount look it up with FindField and do
// without it when absent.
TgzAccountSet::TgzAccountSet(TDatabase* db) : TQuerySet(db)
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"));
    AddField(TFieldKind::WideString, QStringLiteral("AcountName"), 50, true, QStringLiteral("账套名称"));
    AddField(TFieldKind::Memo, QStringLiteral("AcountNotes"), -1, true, QStringLiteral("账套说明"));
    AddField(TFieldKind::WideString, QStringLiteral("Acountable"), 50, true, QStringLiteral("账套表名"));
    AddField(TFieldKind::Boolean, QStringLiteral("Active"), -1, true, QStringLiteral("有效性"));
    AddField(TFieldKind::WideString, QStringLiteral("Architect"), 50, true, QStringLiteral("创建人"));
    AddField(TFieldKind::DateTime, QStringLiteral("Architime"), -1, true, QStringLiteral("创建时间"));
}

int TgzAccountSet::OpenAll()
{
    return OpenSql(QStringLiteral("select * from gz_account"));
}

QList<RgzAccount> TgzAccountSet::AccountsInUse(bool* anySet, TDatabase* db)
{
    TgzAccountSet sets(db);
    sets.OpenAll();
    // anySet counts inactive sets too, while the returned list holds only active ones.
    if (anySet)
        *anySet = sets.RecordCount() > 0;
    QList<RgzAccount> accounts;
    for (int row = 0; row < sets.RecordCount(); ++row) {
        // Moves the current record; ReadAccount reads whichever record is current.
        sets.DataSet().SetRecNo(row);
        RgzAccount account;
        sets.ReadAccount(account);
        if (account.Active)
            accounts << account;
    }
    return accounts;
}

void TgzAccountSet::ReadAccount(RgzAccount& r) const
{
    r.Id = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.AcountName = FieldByName(QStringLiteral("AcountName"))->AsString();
    r.AcountNotes = FieldByName(QStringLiteral("AcountNotes"))->AsString();
    r.Acountable = FieldByName(QStringLiteral("Acountable"))->AsString();
    r.Active = FieldByName(QStringLiteral("Active"))->AsBoolean();
    r.Architect = FieldByName(QStringLiteral("Architect"))->AsString();
    r.Architime = FieldByName(QStringLiteral("Architime"))->AsDateTime();
    const TField* version = DataSet().FindField(QStringLiteral("RowVer"));
    r.RowVer = version ? version->AsInteger() : 0;
}

void TgzAccountSet::WriteAccount(const RgzAccount& r)
{
    FieldByName(QStringLiteral("Id"))->SetValue(r.Id);
    FieldByName(QStringLiteral("AcountName"))->SetValue(r.AcountName);
    FieldByName(QStringLiteral("AcountNotes"))->SetValue(r.AcountNotes);
    FieldByName(QStringLiteral("Acountable"))->SetValue(r.Acountable);
    FieldByName(QStringLiteral("Active"))->SetValue(r.Active);
    FieldByName(QStringLiteral("Architect"))->SetValue(r.Architect);
    FieldByName(QStringLiteral("Architime"))->SetValue(r.Architime);
    // A version is written only for a stored row (Id > 0); a new row has none to name.
    if (TField* version = DataSet().FindField(QStringLiteral("RowVer")); version && r.Id > 0)
        version->SetValue(r.RowVer);
}

bool TgzAccountSet::SaveAccount(RgzAccount& r)
{
    // Thrown before any edit starts, so the dataset is left untouched.
    if (r.AcountName.trimmed().isEmpty())
        throw TQmError(QStringLiteral("账套名称必须填写"));
    if (!EditOrAppend(r.Id))
        return false;
    try {
        WriteAccount(r);
        FlushEdits();
        TTransaction transaction(*m_db);
        int id = r.Id;
        TDBParameters params{{QStringLiteral("AcountName"), r.AcountName},
                             {QStringLiteral("AcountNotes"), r.AcountNotes},
                             {QStringLiteral("Active"), r.Active},
                             {QStringLiteral("Architect"), r.Architect},
                             {QStringLiteral("Architime"), r.Architime}};
        if (id > 0) {
            // Acountable is sent as the caller holds it only on update; an insert uses the
            // generated table name.
            params << TDBParameter{QStringLiteral("Acountable"), r.Acountable}
                   << TDBParameter{QStringLiteral("Id"), id};
            // Captured before the update so that the log entry can compare the old values with the
            // new.
            const TChangeLog::TRowImage before =
                TChangeLog::RowBefore(*m_db, QStringLiteral("gz_account"), QStringLiteral("Id"), id, DataSet(), params);
            // Versioned: a set changed or deleted on another workstation since it was read is
            // not overwritten (TRecordConflict says which).
            TRecordConflict::Update(
                *m_db, QStringLiteral("gz_account"), QStringLiteral("Id"),
                QStringLiteral("update gz_account set AcountName=:AcountName,AcountNotes=:AcountNotes,"
                               "Acountable=:Acountable,Active=:Active,Architect=:Architect,"
                               "Architime=:Architime where Id=:Id"),
                params, DataSet());
            TChangeLog::Updated(*m_db, QStringLiteral("gz_account"), id, before, params);
        } else {
            // The id comes first because the table name is derived from it; the table is created
            // before the row that names it.
            id = m_db->NewId(QStringLiteral("gz_account"));
            const QString table = TgzAccountTable::NameOf(id);
            TgzAccountTable::Create(*m_db, table);
            params << TDBParameter{QStringLiteral("Acountable"), table} << TDBParameter{QStringLiteral("Id"), id};
            m_db->ExecSql(QStringLiteral("insert into gz_account(AcountName, AcountNotes, Acountable, Active, "
                                         "Architect, Architime, Id)values(:AcountName,:AcountNotes,:Acountable,"
                                         ":Active,:Architect,:Architime,:Id)"),
                          params);
            TChangeLog::Inserted(*m_db, QStringLiteral("gz_account"), id, params);
            // The generated id and table are written into the dataset, so ReadAccount below hands
            // them back to the caller.
            FieldByName(QStringLiteral("Id"))->SetValue(id);
            FieldByName(QStringLiteral("Acountable"))->SetValue(table);
        }
        transaction.Commit();
    } catch (...) {
        CancelEdits();
        throw;
    }
    PostEdits();
    // After this, r carries the stored Id, table name and, where the dataset has it, the version.
    ReadAccount(r);
    return true;
}

bool TgzAccountSet::DeleteAccount(const RgzAccount& r)
{
    {
        TTransaction transaction(*m_db);
        // The table's write lock first, so that no pay data arrives between check and drop.
        m_db->ExecSql(QStringLiteral("update gz_account set Active=Active where Id=:Id"),
                      {{QStringLiteral("Id"), r.Id}});
        // The throw leaves before Commit, so nothing of the deletion is committed.
        if (!TgzAccountTable::IsEmpty(*m_db, r.Acountable))
            throw TQmError(QStringLiteral("\r\n系统不允许删除\"%1\", 因为此账套存在工资数据, 除非先删除工资数据.")
                               .arg(r.AcountName));
        const TDBParameters id{{QStringLiteral("AcountId"), r.Id}};
        // One entry tells of the set with its items and the members it let go.
        TChangeLog::Deleted(*m_db, QStringLiteral("gz_account"), r.Id,
                            TChangeLog::ReadRow(*m_db, QStringLiteral("gz_account"), QStringLiteral("Id"), r.Id));
        // Members are kept with a null set, meaning no set, rather than being deleted.
        m_db->ExecSql(QStringLiteral("update gz_accountemp set AccountId=null where AccountId=:AcountId"), id);
        TgzAccountTable::Drop(*m_db, r.Acountable);
        m_db->ExecSql(QStringLiteral("delete from gz_accountfields where AcountId=:AcountId"), id);
        // The pay sheet, history and summary grids of the set keep their layouts under these.
        m_db->ExecSql(QStringLiteral("delete from syscols where F02 in (:Sheet, :History, :Summary)"),
                      {{QStringLiteral("Sheet"), 20000 + r.Id},
                       {QStringLiteral("History"), 30000 + r.Id},
                       {QStringLiteral("Summary"), 40000 + r.Id}});
        // If no row was deleted, for example because it was already removed elsewhere, the result
        // is false and Commit is never reached.
        if (m_db->ExecSql(QStringLiteral("delete from gz_account where Id=:AcountId"), id) != 1)
            return false;
        transaction.Commit();
    }
    // Only after the commit is the row also dropped from this dataset, when it is open and holds
    // it.
    if (Active() && DataSet().Locate(QStringLiteral("Id"), r.Id))
        DeleteCurrent();
    return true;
}

bool TgzAccountSet::AccountTableEmpty(const RgzAccount& r)
{
    return TgzAccountTable::IsEmpty(*m_db, r.Acountable);
}
