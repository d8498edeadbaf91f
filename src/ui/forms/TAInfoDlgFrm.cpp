#include "ui/forms/TAInfoDlgFrm.h"

#include "ui/forms/ConnectGuarded.h"

#include <QPushButton>

TAInfoDlgFrm::TAInfoDlgFrm(QWidget* parent) : TaFrm(parent)
{
    QList<QPushButton*> row;
    m_client = BuildDialogFrame(
        {{QStringLiteral("关闭"), QStringLiteral("CloseBtn1")}, {QStringLiteral("帮助"), QStringLiteral("HelpBtn1")}},
        row);
    m_close = row[0];
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(row[1], &QPushButton::clicked, this, [this] { ShowHelp(); });
}
