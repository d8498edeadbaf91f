#include "app/forms/TAdminPasswordFrm.h"

#include "data/TMessages.h"
#include "data/TQmError.h"
#include "security/TOperator.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TAdminPasswordFrm::TAdminPasswordFrm(bool skippable, QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("AdminPasswordFrm"));
    setWindowTitle(QStringLiteral("设置管理员密码"));
    auto* form = new QFormLayout(ClientArea());
    form->setContentsMargins(24, 16, 24, 8);
    auto* note = new QLabel(
        skippable ? QStringLiteral("管理员 sa 还没有密码, 任何人都可以用它登陆并修改全部资料。\n请现在为 sa 设置密码。")
                  : QStringLiteral("管理员 sa 还没有密码, 而数据库在服务器上, 任何人都可以用它登陆并修改全部资料。\n"
                                   "必须先为 sa 设置密码, 才能继续使用。"),
        ClientArea());
    note->setWordWrap(true);
    form->addRow(note);
    m_new = NewLineEdit("edtNew1", true);
    m_confirm = NewLineEdit("edtConfirm1", true);
    form->addRow(QStringLiteral("新密码"), m_new);
    form->addRow(QStringLiteral("新密码验证"), m_confirm);
    CancelButton()->setText(skippable ? QStringLiteral("以后再说") : QStringLiteral("取消"));
    m_new->setFocus();
    resize(400, 230);
}

QString TAdminPasswordFrm::NewPassword() const
{
    return m_new->text();
}

bool TAdminPasswordFrm::CanClose()
{
    QString refusal;
    if (m_new->text().size() < kMinLength)
        refusal = QStringLiteral("密码至少要有 %1 个字符.").arg(kMinLength);
    else if (m_new->text() != m_confirm->text())
        refusal = QStringLiteral("两次输入的新密码不一样,请确认并重新输入.");
    return refusal.isEmpty() || RefusePassword(m_new, m_confirm, refusal);
}

bool TAdminPasswordFrm::AskNewPassword(TOperator& administrator, bool skippable, QWidget* parent)
{
    TAdminPasswordFrm dialog(skippable, parent);
    while (dialog.exec() == QDialog::Accepted) {
        try {
            administrator.SavePassword(dialog.NewPassword());
        } catch (const TQmError& e) {
            ShowError(e);
            if (skippable)
                return true; // a database that cannot be written still lets the user in
            continue;
        }
        ShowInfo(QStringLiteral("管理员密码已设置. 下次登陆时请使用新密码."));
        return true;
    }
    return skippable;
}
