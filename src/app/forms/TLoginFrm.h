#pragma once

#include "security/TOperator.h"
#include "ui/forms/TADlgFrm.h"

class QComboBox;
class QLineEdit;

// "登陆": the login name (offered from the operators, "sa" not among them; the last login
// name of cfg.ini typed in) and the password. OK logs the operator in as CurrentOperator;
// a wrong name or password keeps the dialog open with the password selected, never saying
// which of the two was wrong. "sa" with the empty password of a new database is asked for
// a password first (TAdminPasswordFrm).
class TLoginFrm : public TADlgFrm
{
    Q_OBJECT
public:
    // configFolder: where cfg.ini keeps the last login name (TDataFolder::ConfigFolder by default).
    explicit TLoginFrm(const QString& configFolder = QString(), QWidget* parent = nullptr);

protected:
    bool CanClose() override;
    // Centred on the screen: the main window behind it is not shown yet.
    void showEvent(QShowEvent* event) override;

private:
    QString m_configFolder;
    QComboBox* m_loginId;
    QLineEdit* m_password;
    TOperator m_candidate;
};
