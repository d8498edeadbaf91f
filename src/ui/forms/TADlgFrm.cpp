#include "ui/forms/TADlgFrm.h"
#include "ui/forms/TButtonRow.h"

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
    const QList<QPushButton*> row = AddButtonRow(buttons, strip,
                                                 {{QStringLiteral("确定(&O)"), QStringLiteral("OkBtn1")},
                                                  {QStringLiteral("取消"), QStringLiteral("CancelBtn1")},
                                                  {QStringLiteral("帮助"), QStringLiteral("HelpBtn1")}});
    m_ok = row[0];
    m_cancel = row[1];
    m_help = row[2];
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
