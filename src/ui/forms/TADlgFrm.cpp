#include "ui/forms/TADlgFrm.h"

#include "data/TMessages.h"
#include "ui/forms/ConnectGuarded.h"

#include <QLineEdit>
#include <QPushButton>

TADlgFrm::TADlgFrm(QWidget* parent) : TaFrm(parent)
{
    QList<QPushButton*> row;
    m_client = BuildDialogFrame({{QStringLiteral("确定(&O)"), QStringLiteral("OkBtn1")},
                                 {QStringLiteral("取消"), QStringLiteral("CancelBtn1")},
                                 {QStringLiteral("帮助"), QStringLiteral("HelpBtn1")}},
                                row);
    m_ok = row[0];
    m_cancel = row[1];
    m_help = row[2];
    ConnectGuarded(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TADlgFrm::accept()
{
    // An error while checking or storing what was typed is shown; the dialog stays open.
    Guarded([this] {
        if (CanClose())
            QDialog::accept();
    });
}

QLineEdit* TADlgFrm::NewLineEdit(const char* objectName, bool password) const
{
    auto* edit = new QLineEdit(m_client);
    edit->setObjectName(QLatin1String(objectName));
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

bool TADlgFrm::RefusePassword(QLineEdit* password, QLineEdit* confirm, const QString& why)
{
    ShowInfo(why);
    password->clear();
    confirm->clear();
    password->setFocus();
    return false;
}
