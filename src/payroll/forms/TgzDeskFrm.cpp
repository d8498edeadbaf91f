#include "payroll/forms/TgzDeskFrm.h"

#include "data/TDatabase.h"
#include "hr/forms/TRewardListFrm.h"
#include "hr/forms/TTestListFrm.h"
#include "hr/forms/TTrainCourseListFrm.h"
#include "hr/forms/TTrainListFrm.h"
#include "hr/forms/TTrainOrganListFrm.h"
#include "payroll/forms/TgzAccountListFrm.h"
#include "payroll/forms/TgzAccountableEmpFrm.h"
#include "payroll/forms/TgzAccountableFrm.h"
#include "payroll/forms/TgzAccountempFrm.h"
#include "payroll/forms/TgzTotalByItemFrm.h"
#include "payroll/forms/TgzTotalByMonthFrm.h"
#include "security/TOperator.h"
#include "settings/TCompany.h"
#include "ui/forms/ConnectGuarded.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSqlQuery>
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
    m_payroll = new QHBoxLayout;
    m_payroll->addStretch(1);
    layout->addLayout(m_payroll);
    layout->addStretch(1);
    m_personnelMenu = new QMenu(QStringLiteral("人事(&R)"), this);
    m_payrollMenu = new QMenu(QStringLiteral("工资(&G)"), this);
    AddModule(m_personnel, m_personnelMenu, "imgBtnRsJiangChen1", QStringLiteral("奖惩"), QStringLiteral("奖惩库"),
              QStringLiteral("奖励或惩罚信息的输入与查询"), [] { ShowModuleWindow<TRewardListFrm>(); });
    AddModule(m_personnel, m_personnelMenu, "imgBtnRsKaoHe1", QStringLiteral("考核"), QStringLiteral("考核库"),
              QStringLiteral("录入和查询职员的各次考核成绩及相关信息"), [] { ShowModuleWindow<TTestListFrm>(); });
    AddTraining();
    m_personnel->addStretch(1);
    AddModule(m_payroll, m_payrollMenu, "imgBtnAccount1", QStringLiteral("账套设置"), QStringLiteral("工资帐套"),
              QStringLiteral("创建新的账套,编辑工资项目,设置计算公式等"),
              [] { ShowModuleWindow<TgzAccountListFrm>(); });
    AddModule(m_payroll, m_payrollMenu, "imgBtnAccountemp1", QStringLiteral("员工账套设置"), QStringLiteral("员工账套"),
              QStringLiteral("设置员工适合的工资账套"), [] { ShowModuleWindow<TgzAccountempFrm>(); });
    AddModule(m_payroll, m_payrollMenu, "imgBtnMonth1", QStringLiteral("工资表"), QStringLiteral("工资表"),
              QStringLiteral("每月工资数据录入,查看,打印等"), [] { TgzAccountableFrm::Open(); });
    m_payrollMenu->addSeparator();
    AddModule(m_payroll, m_payrollMenu, "imgBtnAccountablemp1", QStringLiteral("工资记录明细表"),
              QStringLiteral("工资记录明细表"), QStringLiteral("查看某员工或某部门的工资记录(变动)表"),
              [] { OpenFirstEmployeeHistory(); });
    AddModule(m_payroll, m_payrollMenu, "imgBtnDeptCount1", QStringLiteral("月份工资统计表"),
              QStringLiteral("月份工资统计表"), QStringLiteral("统计部门或员工各个月份的工资金额"),
              [] { TBasicFrm::OpenModuleWindow(new TgzTotalByMonthFrm()); });
    AddModule(m_payroll, m_payrollMenu, "imgBtnItemCount1", QStringLiteral("工资项目统计表"),
              QStringLiteral("工资项目统计表"), QStringLiteral("按一定的条件统计工资账套内的各项目金额"),
              [] { TgzTotalByItemFrm::Open(); });
    m_payroll->addStretch(1);
}

void TgzDeskFrm::OpenFirstEmployeeHistory()
{
    // The on-job employee that comes first by key; with nobody on the job, an empty window.
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select e.Id, e.Name from employee e inner join empjoin ej on ej.EmpId=e.Id where e.JoutId is "
                       "null order by e.Id"));
    if (q.next()) {
        TgzAccountableEmpFrm::OpenForEmployee(q.value(0).toInt(), q.value(1).toString());
        return;
    }
    TBasicFrm::OpenModuleWindow(new TgzAccountableEmpFrm());
}

void TgzDeskFrm::AddTraining()
{
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("imgRsPeiXun1"));
    button->setText(QStringLiteral("培训"));
    button->setToolTip(QStringLiteral("培训\n\n包括培训机构和课程的设置及培训记录管理"));
    button->setMinimumSize(96, 64);
    button->setFont(m_personnel->itemAt(1)->widget()->font());
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    m_personnelMenu->addSeparator();
    const std::pair<const char*, std::function<void()>> entries[] = {
        {"培训机构", [] { ShowModuleWindow<TTrainOrganListFrm>(); }},
        {"培训课程", [] { ShowModuleWindow<TTrainCourseListFrm>(); }},
        {"", {}},
        {"培训记录", [] { ShowModuleWindow<TTrainListFrm>(); }}};
    for (const auto& [caption, open] : entries) {
        if (!open) {
            menu->addSeparator();
            m_personnelMenu->addSeparator();
            continue;
        }
        ConnectGuarded(menu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this, open);
        ConnectGuarded(m_personnelMenu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this, open);
    }
    button->setMenu(menu);
    m_personnel->addWidget(button);
}

void TgzDeskFrm::AddModule(QHBoxLayout* panel, QMenu* menu, const char* objectName, const QString& caption,
                           const QString& menuCaption, const QString& hint, const std::function<void()>& open)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setText(caption);
    button->setToolTip(caption + QStringLiteral("\n\n") + hint);
    button->setMinimumSize(96, 64);
    QFont f = button->font();
    f.setPixelSize(16);
    button->setFont(f);
    panel->addWidget(button);
    ConnectGuarded(button, &QToolButton::clicked, this, open);
    ConnectGuarded(menu->addAction(menuCaption), &QAction::triggered, this, open);
}
