#pragma once

#include <QElapsedTimer>
#include <QString>

// An operator as loaded for login and right checks; CurrentOperator() is the one logged in.
class TOperator
{
public:
    QString LoginId;
    QString Password; // as stored: a salted hash (or, in an old row, the plain text)
    QString Name;
    QString Contact;
    QString Note;
    mutable QString Rights; // CheckRight reads it again from the database

    static constexpr const char* kAdministrator = "sa";

    // Empties the members, then loads the operator of that login name (none: stays empty).
    void LoadByLoginId(const QString& loginId);
    // True when an operator is loaded and the typed password matches. A password still
    // stored as plain text is replaced by its hash on its first successful check.
    bool CheckPassword(const QString& typed);
    // By the rights as last read.
    bool HasRight(int right) const;
    // Without the right: the refusal message with the right's number; with abort set, the
    // current operation then stops silently (a silent TQmError). An operator loaded from
    // the database is checked against the rights stored now, so that rights an
    // administrator revoked on any workstation stop at once, not at the next login (the
    // stored rights are read again when the last reading is older than the cache age).
    bool CheckRight(int right, bool abort = true) const;
    // How long a reading of the stored rights serves CheckRight (2 s; tests set 0).
    static void SetRightsCacheAge(int milliseconds);
    // Stores a new password (hashed) for this operator.
    void SavePassword(const QString& newPassword);

    // The stored token of a right: ",n,".
    static QString RightToken(int right) { return QStringLiteral(",%1,").arg(right); }

private:
    void RefreshRights() const;

    bool m_fromDatabase = false;
    mutable QElapsedTimer m_rightsRead;
};

TOperator& CurrentOperator();
