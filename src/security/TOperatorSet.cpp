/*
 * Keeps the operator table and an in-memory list of its rows in step, for every operator except
 * "sa". Each change first runs its SQL and its change-log entry in one transaction. Only after
 * Commit returns is the loaded list changed to match, so the list never has to be reopened.
 * Passwords reach the table only as hashes from TPasswordHash.
 */
#include "security/TOperatorSet.h"

#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "security/TPasswordHash.h"

TOperatorSet::TOperatorSet(TDatabase* db) : TRecordSet(db)
{
    UserIdField = AddField(TFieldKind::WideString, QStringLiteral("LoginId"), 50, true, QStringLiteral("登陆名"));
    PasswdField = AddField(TFieldKind::WideString, QStringLiteral("Password"), 255, false, QStringLiteral("密码"));
    NameField = AddField(TFieldKind::WideString, QStringLiteral("Name"), 50, true, QStringLiteral("姓名"));
    ContactField = AddField(TFieldKind::WideString, QStringLiteral("Contact"), 100, true, QStringLiteral("联系方式"));
    NoteField = AddField(TFieldKind::WideString, QStringLiteral("Note"), 255, true, QStringLiteral("备注"));
    RightsField = AddField(TFieldKind::Memo, QStringLiteral("Rights"), -1, false, QStringLiteral("权限"));
    // The administrator row is left out here, so Locate in UpdateOperator and DeleteOperator never
    // finds "sa" in this list.
    OpenSql(QStringLiteral("select * from operator where LoginId<>'sa' order by LoginId"));
}

void TOperatorSet::AddOperator(const QString& loginId, const QString& password, const QString& rights,
                               const QString& note, const QString& contact, const QString& name)
{
    // Checked before hashing or opening a transaction, so an empty password writes nothing.
    if (password.isEmpty())
        throw TQmError(QStringLiteral("新操作员必须设置密码."));
    const QString hash = TPasswordHash::Hash(password);
    TTransaction transaction(*m_db);
    m_db->ExecCommand(QStringLiteral("insert into operator(LoginId,[Password],Name,Contact,[Note],Rights)"
                                     "values(:LoginId,:Password,:Name,:Contact,:Note,:Rights)"),
                      {DBParam("LoginId", loginId), DBParam("Password", hash), DBParam("Name", name),
                       DBParam("Contact", contact), DBParam("Note", note), DBParam("Rights", rights)});
    TChangeLog::Inserted(*m_db, QStringLiteral("operator"), QStringLiteral("LoginId"), loginId);
    transaction.Commit();
    // The appended row mirrors the inserted one, with the same hash, so the list shows the new
    // operator without a reload.
    TDataSet& ds = DataSet();
    ds.Append();
    UserIdField->SetValue(loginId);
    PasswdField->SetValue(hash);
    NameField->SetValue(name);
    ContactField->SetValue(contact);
    NoteField->SetValue(note);
    RightsField->SetValue(rights);
    ds.Post();
}

void TOperatorSet::UpdateOperator(const QString& loginId, const QString& password, const QString& rights,
                                  const QString& note, const QString& contact, const QString& name)
{
    TDBParameters params{DBParam("Name", name), DBParam("Contact", contact), DBParam("Note", note),
                         DBParam("Rights", rights), DBParam("LoginId", loginId)};
    // Stays empty when no new password is given; the loaded row's password is then left as it was.
    QString hash;
    TTransaction transaction(*m_db);
    // The old image is read inside the transaction and before the update, so TChangeLog::Updated
    // can compare it with the new row.
    const TChangeLog::TRowImage before =
        TChangeLog::ReadRow(*m_db, QStringLiteral("operator"), QStringLiteral("LoginId"), loginId);
    if (password.isEmpty()) {
        m_db->ExecCommand(QStringLiteral("update operator set Name=:Name,Contact=:Contact,[Note]=:Note,Rights=:Rights "
                                         "where LoginId=:LoginId"),
                          params);
    } else {
        hash = TPasswordHash::Hash(password);
        // Appended last because the named placeholders, not the order, bind the values.
        params << DBParam("Password", hash);
        m_db->ExecCommand(QStringLiteral("update operator set [Password]=:Password,Name=:Name,Contact=:Contact,"
                                         "[Note]=:Note,Rights=:Rights where LoginId=:LoginId"),
                          params);
    }
    TChangeLog::Updated(*m_db, QStringLiteral("operator"), QStringLiteral("LoginId"), loginId, before);
    transaction.Commit();
    // A login that is not in this list, such as "sa", is still updated in the table; only the list
    // is left alone.
    if (!DataSet().Locate(QStringLiteral("LoginId"), loginId))
        return;
    DataSet().Edit();
    if (!hash.isEmpty())
        PasswdField->SetValue(hash);
    NameField->SetValue(name);
    ContactField->SetValue(contact);
    NoteField->SetValue(note);
    RightsField->SetValue(rights);
    DataSet().Post();
}

void TOperatorSet::DeleteOperator(const QString& loginId)
{
    TTransaction transaction(*m_db);
    // The row is read for the log before the delete removes it.
    TChangeLog::Deleted(*m_db, QStringLiteral("operator"), loginId,
                        TChangeLog::ReadRow(*m_db, QStringLiteral("operator"), QStringLiteral("LoginId"), loginId));
    m_db->ExecCommand(QStringLiteral("delete from operator where LoginId=:LoginId"), {DBParam("LoginId", loginId)});
    transaction.Commit();
    if (DataSet().Locate(QStringLiteral("LoginId"), loginId))
        DataSet().Delete();
}

QStringList TOperatorSet::LoginIds() const
{
    QStringList ids;
    // Reads by record index, so the names come in the set's LoginId order.
    for (int r = 0; r < RecordCount(); ++r)
        ids << DataSet().Value(r, UserIdField->Index()).toString();
    return ids;
}
