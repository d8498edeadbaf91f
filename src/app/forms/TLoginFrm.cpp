/*
 * Builds the login dialog: a title band, an editable list of login names and a password field.
 * CanClose checks the password; for the administrator with an empty password, it first requires a
 * new one. Only then does it load CurrentOperator and store the login name in cfg.ini. A refusal
 * at any step keeps the dialog open.
 */
#include "app/forms/TLoginFrm.h"

#include "app/TDBConfiger.h"
#include "app/TProductInfo.h"
#include "app/forms/TAdminPasswordFrm.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "security/TOperatorSet.h"
#include "settings/TDataFolder.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

TLoginFrm::TLoginFrm(const QString& configFolder, QWidget* parent)
    : TADlgFrm(parent), m_configFolder(configFolder.isEmpty() ? TDataFolder::ConfigFolder() : configFolder)
{
    setObjectName(QStringLiteral("LoginFrm"));
    setWindowTitle(QStringLiteral("登陆"));
    // With CustomizeWindowHint and only WindowTitleHint, the title bar has no close button, so the
    // dialog ends only through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 8);
    // The picture band carries the product title.
    auto* band = new QLabel(
        ProductInfo().title.isEmpty() ? QStringLiteral("澄川人力资源管理系统") : ProductInfo().title, ClientArea());
    band->setObjectName(QStringLiteral("Image1"));
    band->setFixedHeight(56);
    band->setIndent(20);
    band->setStyleSheet(
        QStringLiteral("color: white; font-size: 20px; font-weight: bold;"
                       "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #1f4e79, stop:1 #5b9bd5);"));
    layout->addWidget(band);

    auto* body = new QFormLayout;
    body->setContentsMargins(24, 12, 24, 0);
    body->addRow(new QLabel(QStringLiteral("请输入您的用户名和密码:"), ClientArea()));
    m_loginId = new QComboBox(ClientArea());
    m_loginId->setObjectName(QStringLiteral("edtLoginId1"));
    m_loginId->setEditable(true);
    // A typed name is accepted as it stands and is never added to the list.
    m_loginId->setInsertPolicy(QComboBox::NoInsert);
    m_password = new QLineEdit(ClientArea());
    m_password->setObjectName(QStringLiteral("edtPassword1"));
    m_password->setEchoMode(QLineEdit::Password);
    body->addRow(QStringLiteral("用户名(&U)"), m_loginId);
    body->addRow(QStringLiteral("密码(&P)"), m_password);
    layout->addLayout(body);

    {
        // The operator set is used in its own block only to fill the list.
        TOperatorSet operators;
        m_loginId->addItems(operators.LoginIds());
    }
    const QString last = TDBConfiger(m_configFolder).LastLoginId();
    // The last successful login name is shown, or "sa" when cfg.ini has none.
    m_loginId->setCurrentText(last.isEmpty() ? QStringLiteral("sa") : last);
    m_password->setFocus();
    resize(380, 280);
}

bool TLoginFrm::CanClose()
{
    const QString loginId = m_loginId->currentText().trimmed();
    m_candidate.LoadByLoginId(loginId);
    // Any failed check gives the same response, focus and selection on the password, without
    // saying whether the name or the password was wrong.
    if (!m_candidate.CheckPassword(m_password->text())) {
        m_password->setFocus();
        m_password->selectAll();
        return false;
    }
    // The delivered database's administrator has no password: ask for one. On a server that
    // others reach it cannot be put off.
    if (m_candidate.LoginId == QLatin1String(TOperator::kAdministrator) && m_password->text().isEmpty()) {
        // The new password can be put off only when the database is not SQL Server.
        const bool skippable = !AppDatabase().IsSqlServer();
        if (!TAdminPasswordFrm::AskNewPassword(m_candidate, skippable, this)) {
            ShowInfo(QStringLiteral("必须先为管理员 sa 设置密码, 才能登陆."));
            m_password->setFocus();
            return false;
        }
    }
    // CurrentOperator and the stored last login name change only after every check has passed.
    CurrentOperator().LoadByLoginId(m_candidate.LoginId);
    TDBConfiger(m_configFolder).SetLastLoginId(m_candidate.LoginId);
    return true;
}

void TLoginFrm::showEvent(QShowEvent* event)
{
    TADlgFrm::showEvent(event);
    // Centred from width and height after showing, when the dialog has its final size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}
