#include "ui/forms/TAInfoDlgFrm.h"
#include "ui/forms/TButtonRow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TAInfoDlgFrm::TAInfoDlgFrm(QWidget* parent) : TaFrm(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientPanel1"));
    layout->addWidget(m_client, 1);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);
    auto* strip = new QWidget(this);
    strip->setFixedHeight(48);
    auto* buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(12, 8, 12, 8);
    const QList<QPushButton*> row = AddButtonRow(
        buttons, strip,
        {{QStringLiteral("关闭"), QStringLiteral("CloseBtn1")}, {QStringLiteral("帮助"), QStringLiteral("HelpBtn1")}});
    m_close = row[0];
    QPushButton* help = row[1];
    layout->addWidget(strip);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
}
