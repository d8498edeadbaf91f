/*
 * Builds the desk window: a centred greeting, a row of personnel buttons, a row of payroll buttons
 * and a fixed-height reminder strip, stacked top to bottom. Each module is reached through a
 * std::function opener. The constructor defines each personnel opener once and passes it both to a
 * button and to the 人事 menu. AddModule wires one opener to a payroll button and its 工资 menu entry
 * together. AddMenuEntries turns a list of caption/opener pairs into menu actions, an empty opener
 * standing for a separator, and fills both the drop-down buttons and the 人事 menu.
 */
#include "payroll/forms/TgzDeskFrm.h"

#include "app/forms/THintFra.h"
#include "contracts/forms/TCertificateListFrm.h"
#include "contracts/forms/TContractListFrm.h"
#include "data/TDatabase.h"
#include "hr/forms/TEmpjoinListFrm.h"
#include "hr/forms/TRewardListFrm.h"
#include "hr/forms/TTestListFrm.h"
#include "hr/forms/TTrainCourseListFrm.h"
#include "hr/forms/TTrainListFrm.h"
#include "hr/forms/TTrainOrganListFrm.h"
#include "hr/forms/TZpapplyListFrm.h"
#include "hr/forms/TZpjobListFrm.h"
#include "payroll/forms/TgzAccountListFrm.h"
#include "payroll/forms/TgzAccountableEmpFrm.h"
#include "payroll/forms/TgzAccountableFrm.h"
#include "payroll/forms/TgzAccountempFrm.h"
#include "payroll/forms/TgzTotalByItemFrm.h"
#include "payroll/forms/TgzTotalByMonthFrm.h"
#include "personnel/forms/TDimissionListFrm.h"
#include "personnel/forms/TDisbackListFrm.h"
#include "personnel/forms/TPostmoveListFrm.h"
#include "personnel/forms/TVacationListFrm.h"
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
    // The company name is followed by a line break when it is set, so the greeting sits on a
    // second line. With an empty company name the greeting stands alone. For example, company "A"
    // and an operator with an empty Name and LoginId "admin" give "A", a line break, then "欢迎您,
    // admin".
    const QString company =
        CompanyProfile().CompanyName.isEmpty() ? QString() : CompanyProfile().CompanyName + QLatin1Char('\n');
    welcome->setText(
        QStringLiteral("%1欢迎您, %2")
            .arg(company, CurrentOperator().Name.isEmpty() ? CurrentOperator().LoginId : CurrentOperator().Name));
    QFont f = welcome->font();
    f.setPixelSize(20);
    welcome->setFont(f);
    // The greeting's stretch factor of 1 and the stretch added after the two rows push the button
    // rows toward the middle of the window.
    layout->addWidget(welcome, 1);
    m_personnel = new QHBoxLayout;
    // Each button row gets a leading stretch here and a trailing one after its last button, so its
    // buttons stay centred as the window widens.
    m_personnel->addStretch(1);
    layout->addLayout(m_personnel);
    m_payroll = new QHBoxLayout;
    m_payroll->addStretch(1);
    layout->addLayout(m_payroll);
    layout->addStretch(1);
    m_personnelMenu = new QMenu(QStringLiteral("人事(&R)"), this);
    m_payrollMenu = new QMenu(QStringLiteral("工资(&G)"), this);
    // Each opener is defined once and shared by a desk button and its 人事 menu entry, so both open
    // the same window.
    const Opener jobs = [] { ShowModuleWindow<TZpjobListFrm>(); };
    const Opener applicants = [] { ShowModuleWindow<TZpapplyListFrm>(); };
    const Opener joinings = [] { ShowModuleWindow<TEmpjoinListFrm>(); };
    const Opener postmoves = [] { ShowModuleWindow<TPostmoveListFrm>(); };
    const Opener dimissions = [] { ShowModuleWindow<TDimissionListFrm>(); };
    const Opener disbacks = [] { ShowModuleWindow<TDisbackListFrm>(); };
    const Opener rewards = [] { ShowModuleWindow<TRewardListFrm>(); };
    const Opener tests = [] { ShowModuleWindow<TTestListFrm>(); };
    const Opener vacations = [] { ShowModuleWindow<TVacationListFrm>(); };
    const Opener certificates = [] { ShowModuleWindow<TCertificateListFrm>(); };
    const Opener contracts = [] { ShowModuleWindow<TContractListFrm>(); };
    const Opener organs = [] { ShowModuleWindow<TTrainOrganListFrm>(); };
    const Opener courses = [] { ShowModuleWindow<TTrainCourseListFrm>(); };
    const Opener trainings = [] { ShowModuleWindow<TTrainListFrm>(); };
    // 招聘 is added before the loop, so it comes first in the personnel row, ahead of the eight
    // plain buttons; its popup lists three windows.
    AddMenuButton("imgBtnRsZhaoPing1", QStringLiteral("招聘"),
                  QStringLiteral("包括设置招聘岗位,录入应聘者资料,入职等流程"),
                  {{"招聘项目", jobs}, {"应聘库", applicants}, {"入职", joinings}});
    const struct
    {
        const char* objectName;
        const char* caption;
        const char* hint;
        Opener open;
    } buttons[] = {
        {"imgBtnRsDiaoZhi1", "调职", "录入调职信息,查询调职记录等", postmoves},
        {"imgBtnRsLiZhi1", "离职", "录入离职信息及查询历史离职记录等", dimissions},
        {"imgBtnRsFuZhi1", "复职", "离职人员复职及复职记录查询", disbacks},
        {"imgBtnRsJiangChen1", "奖惩", "奖励或惩罚信息的输入与查询", rewards},
        {"imgBtnRsKaoHe1", "考核", "录入和查询职员的各次考核成绩及相关信息", tests},
        {"imgBtnRsXiuJia1", "休假", "录入和查询职员的休假记录", vacations},
        {"imgRsZhenZhao1", "证照", "录入和查看职员的各类证照信息,包括图片", certificates},
        {"imgBtnHeTong1", "合同", "职员合同管理,包括合同到期提醒", contracts},
    };
    // The plain personnel buttons pass a null menu, so they add no menu entry; the 人事 menu is
    // filled separately below, with its own captions and order.
    for (const auto& b : buttons)
        AddModule(m_personnel, nullptr, b.objectName, QString::fromUtf8(b.caption), QString(),
                  QString::fromUtf8(b.hint), b.open);
    // The entry with an empty opener becomes a separator between the training settings and the
    // training records.
    AddMenuButton("imgRsPeiXun1", QStringLiteral("培训"), QStringLiteral("包括培训机构和课程的设置及培训记录管理"),
                  {{"培训机构", organs}, {"培训课程", courses}, {"", {}}, {"培训记录", trainings}});
    m_personnel->addStretch(1);
    // Empty-opener entries split the 人事 menu into four sections over the same openers, with
    // captions that differ from the buttons', such as 调职记录 for 调职.
    AddMenuEntries(m_personnelMenu, {{"招聘项目", jobs},
                                     {"应聘库", applicants},
                                     {"入职", joinings},
                                     {"", {}},
                                     {"调职记录", postmoves},
                                     {"离职记录", dimissions},
                                     {"复职记录", disbacks},
                                     {"", {}},
                                     {"证照库", certificates},
                                     {"合同库", contracts},
                                     {"奖惩库", rewards},
                                     {"休假库", vacations},
                                     {"考核库", tests},
                                     {"", {}},
                                     {"培训课程", courses},
                                     {"培训机构", organs},
                                     {"培训记录", trainings}});
    // Payroll modules pass m_payrollMenu, so each one adds a button and a 工资 menu entry bound to
    // the same opener; the entry uses the shorter menu caption.
    AddModule(m_payroll, m_payrollMenu, "imgBtnAccount1", QStringLiteral("账套设置"), QStringLiteral("工资帐套"),
              QStringLiteral("创建新的账套,编辑工资项目,设置计算公式等"),
              [] { ShowModuleWindow<TgzAccountListFrm>(); });
    AddModule(m_payroll, m_payrollMenu, "imgBtnAccountemp1", QStringLiteral("员工账套设置"), QStringLiteral("员工账套"),
              QStringLiteral("设置员工适合的工资账套"), [] { ShowModuleWindow<TgzAccountempFrm>(); });
    AddModule(m_payroll, m_payrollMenu, "imgBtnMonth1", QStringLiteral("工资表"), QStringLiteral("工资表"),
              QStringLiteral("每月工资数据录入,查看,打印等"), [] { TgzAccountableFrm::Open(); });
    // This separator falls after the first three entries: account settings and the pay sheet sit
    // above it, the three reports below.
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
    // The reminder strip at the bottom, counted again whenever the desk becomes active.
    m_hints = new THintFra(this);
    m_hints->setFixedHeight(60);
    layout->addWidget(m_hints);
    m_hints->RefreshAndShow();
}

void TgzDeskFrm::showEvent(QShowEvent* event)
{
    // The base handler runs first, then the strip is tied to this window's activation.
    TBasicFrm::showEvent(event);
    m_hints->FollowActivation(this);
}

void TgzDeskFrm::OpenFirstEmployeeHistory()
{
    // The on-job employee that comes first by key; with nobody on the job, an empty window.
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select e.Id, e.Name from employee e inner join empjoin ej on ej.EmpId=e.Id where e.JoutId is "
                       "null order by e.Id"));
    // Only the first row is read. The inner join leaves out employees without an empjoin record,
    // and columns 0 and 1 are Id and Name, as selected.
    if (q.next()) {
        TgzAccountableEmpFrm::OpenForEmployee(q.value(0).toInt(), q.value(1).toString());
        return;
    }
    TBasicFrm::OpenModuleWindow(new TgzAccountableEmpFrm());
}

void TgzDeskFrm::AddMenuEntries(QMenu* menu, const QList<Entry>& entries)
{
    // An entry with an empty std::function becomes a separator, and its caption is ignored. Any
    // other entry becomes an action added to the menu, with its caption converted from UTF-8.
    for (const auto& [caption, open] : entries) {
        if (!open)
            menu->addSeparator();
        else
            ConnectGuarded(menu->addAction(QString::fromUtf8(caption)), &QAction::triggered, this, open);
    }
}

void TgzDeskFrm::AddMenuButton(const char* objectName, const QString& caption, const QString& hint,
                               const QList<Entry>& entries)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setText(caption);
    button->setToolTip(caption + QStringLiteral("\n\n") + hint);
    button->setMinimumSize(96, 64);
    QFont f = button->font();
    f.setPixelSize(16);
    button->setFont(f);
    // InstantPopup opens the menu on a click, so the button itself opens no module; only its menu
    // entries do.
    button->setPopupMode(QToolButton::InstantPopup);
    // The menu is parented to the button, so it is destroyed with it.
    auto* menu = new QMenu(button);
    AddMenuEntries(menu, entries);
    button->setMenu(menu);
    // The button always goes into the personnel row, whatever the caller.
    m_personnel->addWidget(button);
}

void TgzDeskFrm::AddModule(QHBoxLayout* panel, QMenu* menu, const char* objectName, const QString& caption,
                           const QString& menuCaption, const QString& hint, const std::function<void()>& open)
{
    // These buttons use the same size, font and tooltip form as the drop-down buttons, so both
    // kinds line up in one row.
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
    // With a null menu, as for the plain personnel buttons, only the button opens the window.
    if (menu)
        ConnectGuarded(menu->addAction(menuCaption), &QAction::triggered, this, open);
}
