#pragma once

#include "ui/forms/TADlgFrm.h"

class QLineEdit;
class TOperator;

// "设置管理员密码": asked when "sa" logs in with the empty password a new database delivers.
// On a shared server it must be answered; on the embedded database file "以后再说" puts it
// off until the next login.
class TAdminPasswordFrm : public TADlgFrm
{
    Q_OBJECT
public:
    TAdminPasswordFrm(bool skippable, QWidget* parent = nullptr);

    QString NewPassword() const;

    // The shortest password taken.
    static constexpr int kMinLength = 6;

    // Asks for the administrator's new password and stores it: true when it was set or put
    // off (where that is allowed), false when a password that must be set was not.
    static bool AskNewPassword(TOperator& administrator, bool skippable, QWidget* parent = nullptr);

protected:
    bool CanClose() override;

private:
    QLineEdit* m_new;
    QLineEdit* m_confirm;
};
