#include "app/forms/TTipsFrm.h"

#include "ui/forms/TScaledFont.h"

#include "settings/TKeyValue2.h"
#include "ui/forms/ConnectGuarded.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

TTipsFrm::TTipsFrm(QWidget* parent) : TAInfoDlgFrm(parent)
{
    setObjectName(QStringLiteral("TipsFrm"));
    setWindowTitle(QStringLiteral("每日一贴"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* heading = new QLabel(QStringLiteral("您知道吗？"), ClientArea());
    heading->setObjectName(QStringLiteral("lblHeading1"));
    heading->setFont(ScaledFont(heading->font(), 1.3, true));
    layout->addWidget(heading);
    m_memo = new QPlainTextEdit(ClientArea());
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_memo, 1);
    auto* row = new QHBoxLayout;
    m_startup = new QCheckBox(QStringLiteral("启动时显示每日一贴"), ClientArea());
    m_startup->setObjectName(QStringLiteral("CheckBox1"));
    auto* prior = new QPushButton(QStringLiteral("前一贴"), ClientArea());
    prior->setObjectName(QStringLiteral("Button1"));
    auto* next = new QPushButton(QStringLiteral("后一贴"), ClientArea());
    next->setObjectName(QStringLiteral("Button2"));
    row->addWidget(m_startup);
    row->addStretch(1);
    row->addWidget(prior);
    row->addWidget(next);
    layout->addLayout(row);
    {
        TKeyValue2 settings;
        m_startup->setChecked(settings.DailyTipPrompt());
    }
    // Stored at once, also when the window is then closed otherwise.
    ConnectGuarded(m_startup, &QCheckBox::clicked, this,
                   [](bool checked) { AppSettings().SetDailyTipPrompt(checked); });
    ConnectGuarded(prior, &QPushButton::clicked, this, &TTipsFrm::ShowRandomTip);
    ConnectGuarded(next, &QPushButton::clicked, this, &TTipsFrm::ShowRandomTip);
    resize(400, 260);
}

void TTipsFrm::AddTip(const QString& tip)
{
    m_tips << tip;
}

void TTipsFrm::ShowRandomTip()
{
    if (m_tips.isEmpty()) {
        m_memo->clear();
        return;
    }
    const int at = int(QRandomGenerator::global()->bounded(quint32(m_tips.size())));
    m_memo->setPlainText(QStringLiteral("\r\n\r\n") + m_tips[at]);
}

QStringList TTipsFrm::ProgramTips()
{
    return {QStringLiteral("在所有录入和编辑界面中,敲回车可将焦点移到下一个框内"),
            QStringLiteral("在所有窗体上按F1键可打开相应的帮助"),
            QStringLiteral("在所有模式窗体中,按ESC键相当于按“取消”按纽退出该窗体"),
            QStringLiteral("一般的表格都可以隐藏或显示某列,调整各列宽度及前后位置,并可以保存下来"),
            QStringLiteral("所有数据都可以自定义打印，请点开“打印设计”来操作"),
            QStringLiteral("所有表格内的数据都可以导出到Excel、网页等格式文件")};
}

void TTipsFrm::ShowTips(QWidget* parent)
{
    TTipsFrm tips(parent);
    for (const QString& tip : ProgramTips())
        tips.AddTip(tip);
    tips.ShowRandomTip();
    tips.exec();
}
