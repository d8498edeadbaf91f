/*
 * Holds one operator row: it loads the row by login Id, checks a typed password against it and
 * answers right checks. A stored password that is not yet a hash is replaced by its hash after the
 * first successful check that can write. Right checks re-read the Rights column when the cached
 * copy is older than a set age. CurrentOperator is the single shared instance, and loading into it
 * also names the operator in the change log.
 */
#include "security/TOperator.h"

#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TRecordSet.h"
#include "security/TPasswordHash.h"

#include <QSqlQuery>

TOperator& CurrentOperator()
{
    static TOperator current;
    return current;
}

void TOperator::LoadByLoginId(const QString& loginId)
{
    *this = TOperator();
    TRecordSet& set = SharedRecordSet();
    if (set.OpenSql(
            QStringLiteral("select LoginId,Password,Name,Contact,[Note],Rights from operator where LoginId=:LoginId"),
            {DBParam("LoginId", loginId)}) == 1) {
        LoginId = set.FieldByName(QStringLiteral("LoginId"))->AsString();
        Password = set.FieldByName(QStringLiteral("Password"))->AsString();
        Name = set.FieldByName(QStringLiteral("Name"))->AsString();
        Contact = set.FieldByName(QStringLiteral("Contact"))->AsString();
        Note = set.FieldByName(QStringLiteral("Note"))->AsString();
        Rights = set.FieldByName(QStringLiteral("Rights"))->AsString();
        m_fromDatabase = true;
        m_rightsRead.start();
    }
    set.Close();
    // This happens even when no row was found, in which case the change log is given an empty
    // login Id.
    if (this == &CurrentOperator())
        TChangeLog::SetOperator(LoginId); // the change log names the operator logged in
}

bool TOperator::CheckPassword(const QString& typed)
{
    if (LoginId.isEmpty()) {
        // An empty login still spends a verification on the typed text before failing.
        TPasswordHash::BurnVerification(typed);
        return false;
    }
    const bool plain = !TPasswordHash::IsHash(Password);
    if (plain)
        TPasswordHash::BurnVerification(typed); // the same cost as a hashed row
    if (!TPasswordHash::Matches(Password, typed))
        return false;
    if (plain) {
        // A database that cannot be written (a copy on a CD, a file of another user) still
        // lets the operator in; the password is hashed at the next login that can write.
        try {
            // SavePassword updates Password only after the write succeeds, so a failed write
            // leaves the plain value in memory and the row unchanged.
            SavePassword(typed);
        } catch (const TQmError&) {
        }
    }
    return true;
}

bool TOperator::HasRight(int right) const
{
    return LoginId == QLatin1String(kAdministrator) || Rights.contains(RightToken(right));
}

namespace {
// The age in milliseconds for which a loaded Rights value is trusted before RefreshRights reads it
// again.
int g_rightsCacheMs = 2000;
} // namespace

void TOperator::SetRightsCacheAge(int milliseconds)
{
    g_rightsCacheMs = milliseconds;
}

void TOperator::RefreshRights() const
{
    // The administrator passes HasRight without Rights, and an operator not loaded from the
    // database has no row to read.
    if (!m_fromDatabase || LoginId == QLatin1String(kAdministrator))
        return;
    // A read less than g_rightsCacheMs ago is reused. With an age of 0, elapsed() is never below
    // it, so every check reads the database.
    if (m_rightsRead.isValid() && m_rightsRead.elapsed() < g_rightsCacheMs)
        return;
    QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select Rights from operator where LoginId=:LoginId"),
                                          {DBParam("LoginId", LoginId)});
    // An operator deleted meanwhile has no rights left.
    Rights = q.next() ? q.value(0).toString() : QString();
    m_rightsRead.start();
}

bool TOperator::CheckRight(int right, bool abort) const
{
    RefreshRights();
    if (HasRight(right))
        return true;
    ShowInfo(QStringLiteral("对不起,您没有该功能的操作权限,请与管理员联系(%1).").arg(right));
    // With abort set, the message is shown first and then the call throws instead of returning
    // false.
    if (abort)
        throw TQmError::Abort(QStringLiteral("没有权限 %1").arg(right));
    return false;
}

void TOperator::SavePassword(const QString& newPassword)
{
    // The hash is written first and kept in Password only once the update has not thrown.
    const QString hash = TPasswordHash::Hash(newPassword);
    AppDatabase().ExecCommand(QStringLiteral("update operator set [Password]=:Password where LoginId=:LoginId"),
                              {DBParam("Password", hash), DBParam("LoginId", LoginId)});
    Password = hash;
}
