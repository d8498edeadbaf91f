#pragma once

#include "ui/forms/TADlgFrm.h"

class QLineEdit;

// "更改密码": the current operator's current password and the new one twice.
class TPasswordChangerFrm : public TADlgFrm
{
    Q_OBJECT
public:
    explicit TPasswordChangerFrm(QWidget* parent = nullptr);

    QString CurrentPassword() const;
    QString NewPassword() const;

    // The whole flow for CurrentOperator: true when the password was changed.
    static bool ChangePassword(QWidget* parent = nullptr);

protected:
    bool CanClose() override;

private:
    QLineEdit* m_current;
    QLineEdit* m_new;
    QLineEdit* m_confirm;
};
