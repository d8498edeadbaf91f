#pragma once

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
    QString Rights;

    static constexpr const char* kAdministrator = "sa";

    // Empties the members, then loads the operator of that login name (none: stays empty).
    void LoadByLoginId(const QString& loginId);
    // True when an operator is loaded and the typed password matches. A password still
    // stored as plain text is replaced by its hash on its first successful check.
    bool CheckPassword(const QString& typed);
    bool HasRight(int right) const;
    // Without the right: the refusal message with the right's number; with abort set, the
    // current operation then stops silently (a silent TQmError).
    bool CheckRight(int right, bool abort = true) const;
    // Stores a new password (hashed) for this operator.
    void SavePassword(const QString& newPassword);

    // The stored token of a right: ",n,".
    static QString RightToken(int right) { return QStringLiteral(",%1,").arg(right); }
};

TOperator& CurrentOperator();
