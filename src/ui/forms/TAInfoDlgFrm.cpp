#include "ui/forms/TAInfoDlgFrm.h"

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
    buttons->addStretch(1);
    m_close = new QPushButton(QStringLiteral("关闭"), strip);
    m_close->setObjectName(QStringLiteral("CloseBtn1"));
    auto* help = new QPushButton(QStringLiteral("帮助"), strip);
    help->setObjectName(QStringLiteral("HelpBtn1"));
    for (QPushButton* b : {m_close, help}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(75);
        buttons->addWidget(b);
    }
    layout->addWidget(strip);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
}
