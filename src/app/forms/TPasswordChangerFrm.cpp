#include "app/forms/TPasswordChangerFrm.h"

#include "data/TMessages.h"
#include "data/TQmError.h"
#include "security/TOperator.h"
#include "security/TPasswordHash.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TPasswordChangerFrm::TPasswordChangerFrm(QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("PasswordChangerFrm"));
    setWindowTitle(QStringLiteral("更改密码"));
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(24, 16, 24, 8);
    auto* user = new QLabel(CurrentOperator().LoginId, ClientArea());
    user->setObjectName(QStringLiteral("lblUser1"));
    user->setTextFormat(Qt::PlainText);
    m_current = NewLineEdit("edtCurrent1", true);
    m_new = NewLineEdit("edtNew1", true);
    m_confirm = NewLineEdit("edtConfirm1", true);
    form->addRow(QStringLiteral("当前用户"), user);
    form->addRow(QStringLiteral("当前密码"), m_current);
    form->addRow(QStringLiteral("新密码"), m_new);
    form->addRow(QStringLiteral("新密码验证"), m_confirm);
    resize(360, 220);
}

QString TPasswordChangerFrm::CurrentPassword() const
{
    return m_current->text();
}

QString TPasswordChangerFrm::NewPassword() const
{
    return m_new->text();
}

bool TPasswordChangerFrm::CanClose()
{
    if (m_new->text() != m_confirm->text())
        return RefusePassword(m_new, m_confirm, QStringLiteral("两次输入的新密码不一样,请确认并重新输入."));
    return true;
}

bool TPasswordChangerFrm::ChangePassword(QWidget* parent)
{
    TPasswordChangerFrm dialog(parent);
    TOperator& op = CurrentOperator();
    while (dialog.exec() == QDialog::Accepted) {
        if (!TPasswordHash::Matches(op.Password, dialog.CurrentPassword())) {
            ShowInfo(QStringLiteral("当前密码验证失败,请确认并重新输入."));
            continue;
        }
        try {
            op.SavePassword(dialog.NewPassword());
        } catch (const TQmError& e) {
            ShowError(e);
            continue;
        }
        ShowInfo(QStringLiteral("密码更改成功! 下次登陆时请使用新密码."));
        return true;
    }
    return false;
}
