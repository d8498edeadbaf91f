#include "ui/forms/TADlgFrm.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TADlgFrm::TADlgFrm(QWidget* parent) : TaFrm(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientPanel1"));
    layout->addWidget(m_client, 1);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("BgBevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);

    auto* strip = new QWidget(this);
    strip->setFixedHeight(48);
    auto* buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(12, 8, 12, 8);
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("确定(&O)"), strip);
    m_ok->setObjectName(QStringLiteral("OkBtn1"));
    m_cancel = new QPushButton(QStringLiteral("取消"), strip);
    m_cancel->setObjectName(QStringLiteral("CancelBtn1"));
    m_help = new QPushButton(QStringLiteral("帮助"), strip);
    m_help->setObjectName(QStringLiteral("HelpBtn1"));
    for (QPushButton* b : {m_ok, m_cancel, m_help}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(75);
        buttons->addWidget(b);
    }
    layout->addWidget(strip);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, [this] { ShowHelp(); });
}

void TADlgFrm::accept()
{
    if (CanClose())
        QDialog::accept();
}
