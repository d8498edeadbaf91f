#include "payroll/forms/TgzDeskFrm.h"

#include "hr/forms/TRewardListFrm.h"
#include "hr/forms/TTestListFrm.h"
#include "security/TOperator.h"
#include "settings/TCompany.h"
#include "ui/forms/ConnectGuarded.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

TgzDeskFrm::TgzDeskFrm(QWidget* parent) : TBasicFrm(parent)
{
    setObjectName(QStringLiteral("gzDeskFrm"));
    setWindowTitle(QStringLiteral("桌面"));
    auto* layout = new QVBoxLayout(this);
    auto* welcome = new QLabel(this);
    welcome->setObjectName(QStringLiteral("lblWelcome1"));
    welcome->setAlignment(Qt::AlignCenter);
    const QString company =
        CompanyProfile().CompanyName.isEmpty() ? QString() : CompanyProfile().CompanyName + QLatin1Char('\n');
    welcome->setText(
        QStringLiteral("%1欢迎您, %2")
            .arg(company, CurrentOperator().Name.isEmpty() ? CurrentOperator().LoginId : CurrentOperator().Name));
    QFont f = welcome->font();
    f.setPixelSize(20);
    welcome->setFont(f);
    layout->addWidget(welcome, 1);
    m_personnel = new QHBoxLayout;
    m_personnel->addStretch(1);
    layout->addLayout(m_personnel);
    layout->addStretch(1);
    m_personnelMenu = new QMenu(QStringLiteral("人事(&R)"), this);
    AddModule("imgBtnRsJiangChen1", QStringLiteral("奖惩"), QStringLiteral("奖惩库"),
              QStringLiteral("奖励或惩罚信息的输入与查询"), [] { ShowModuleWindow<TRewardListFrm>(); });
    AddModule("imgBtnRsKaoHe1", QStringLiteral("考核"), QStringLiteral("考核库"),
              QStringLiteral("录入和查询职员的各次考核成绩及相关信息"), [] { ShowModuleWindow<TTestListFrm>(); });
    m_personnel->addStretch(1);
}

void TgzDeskFrm::AddModule(const char* objectName, const QString& caption, const QString& menuCaption,
                           const QString& hint, const std::function<void()>& open)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setText(caption);
    button->setToolTip(caption + QStringLiteral("\n\n") + hint);
    button->setMinimumSize(96, 64);
    QFont f = button->font();
    f.setPixelSize(16);
    button->setFont(f);
    m_personnel->addWidget(button);
    ConnectGuarded(button, &QToolButton::clicked, this, open);
    ConnectGuarded(m_personnelMenu->addAction(menuCaption), &QAction::triggered, this, open);
}
