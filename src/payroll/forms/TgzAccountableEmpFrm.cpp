/*
 * Shows stored pay history in one TgzHistoryGrid tab per salary account set in use. A tab is
 * created for each set when the window is built. ShowEmployee and ShowDepartment set the caption,
 * and the navigation entry through RenameNavEntry, then reopen every tab's sheet with the same
 * filter. The toolbar's 职员 and 部门 actions, also reachable from the 查询 menu, open pickers whose
 * callbacks call those two methods. Grid menus and printing act on whichever tab is current.
 */
#include "payroll/forms/TgzAccountableEmpFrm.h"

#include "data/TDataSet.h"
#include "data/TEntitySet.h"
#include "data/TMessages.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzAccountempSet.h"
#include "payroll/TgzReportTemplates.h"
#include "payroll/forms/PayrollWindowParts.h"
#include "payroll/forms/TgzHistoryGrid.h"
#include "personnel/RDept.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TGridToolMenus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TgzAccountableEmpFrm::TgzAccountableEmpFrm(QWidget* parent) : TBasicFrm(parent)
{
    setObjectName(QStringLiteral("gzAccountableEmpFrm"));
    setWindowTitle(QStringLiteral("工资记录明细表"));
    QToolBar* bar = nullptr;
    auto* layout = BuildToolBarColumn(bar);
    QHBoxLayout* head = AddHeadRow(layout);
    m_subject = NewSubjectLabel(this, QStringLiteral("工资记录明细表"), QStringLiteral("lblSubject1"));
    head->addWidget(m_subject);
    auto* query = new QPushButton(QStringLiteral("查询▼"), this);
    query->setObjectName(QStringLiteral("Button4"));
    query->setAutoDefault(false);
    head->addWidget(query);
    head->addStretch(1);
    m_tabs = AddSetTabs(layout, this);

    // The tab title is the set's name. Grids() relies on every page being a TgzHistoryGrid.
    for (const RgzAccount& account : TgzAccountSet::AccountsInUse())
        m_tabs->addTab(new TgzHistoryGrid(account, m_tabs), account.AcountName);

    QAction* dept = AddToolAction(bar, QStringLiteral("部门"), "DeptAction1");
    QAction* emp = AddToolAction(bar, QStringLiteral("职员"), "EmpAction1");
    bar->addSeparator();
    const auto [exportAction, print, settings, close] = AddGridTools(bar);
    // The grid is looked up through a lambda each time a menu is used, so the menus follow tab
    // changes.
    AttachGridMenus(bar, exportAction, settings, this, [this] { return CurrentGrid(); });
    auto* queryMenu = new QMenu(this);
    // The menu entries trigger the toolbar actions, so each pick still goes through a single
    // guarded handler.
    queryMenu->addAction(QStringLiteral("打开某员工记录表"), emp, &QAction::trigger);
    queryMenu->addAction(QStringLiteral("打开某部门的工资记录表"), dept, &QAction::trigger);
    query->setMenu(queryMenu);
    ConnectGuarded(dept, &QAction::triggered, this, [this] { PickDepartment(); });
    ConnectGuarded(emp, &QAction::triggered, this, [this] { PickEmployee(); });
    ConnectGuarded(print, &QAction::triggered, this, [this] { Print(); });
    connect(close, &QAction::triggered, this, &TaFrm::CloseWindow);
}

TgzAccountableEmpFrm* TgzAccountableEmpFrm::OpenForEmployee(int empId, const QString& name)
{
    auto* window = new TgzAccountableEmpFrm();
    // The window is opened as a module window before its history is loaded.
    TBasicFrm::OpenModuleWindow(window);
    window->ShowEmployee(empId, name);
    return window;
}

QList<TgzHistoryGrid*> TgzAccountableEmpFrm::Grids() const
{
    return TabPages<TgzHistoryGrid>(m_tabs);
}

TgzHistoryGrid* TgzAccountableEmpFrm::CurrentGrid() const
{
    return static_cast<TgzHistoryGrid*>(m_tabs->currentWidget());
}

void TgzAccountableEmpFrm::SetSubject(const QString& caption)
{
    setWindowTitle(caption);
    m_subject->setText(caption);
    RenameNavEntry(caption);
}

void TgzAccountableEmpFrm::ShowEmployee(int empId, const QString& name)
{
    int accountId = 0;
    // When the employee's set is found, the tab with that set's Id is selected. Otherwise the
    // current tab stays.
    if (TgzAccountempSet::AccountOfEmployee(AppDatabase(), empId, accountId))
        for (int i = 0; i < m_tabs->count(); ++i)
            if (Grids()[i]->Account().Id == accountId)
                m_tabs->setCurrentIndex(i);
    SetSubject(QStringLiteral("%1的工资表").arg(name));
    for (TgzHistoryGrid* grid : Grids())
        grid->Sheet().OpenHistory(empId, QString());
}

void TgzAccountableEmpFrm::ShowDepartment(const QString& code, const QString& caption)
{
    SetSubject(QStringLiteral("%1工资表").arg(caption));
    for (TgzHistoryGrid* grid : Grids())
        grid->Sheet().OpenHistory(-1, code);
}

void TgzAccountableEmpFrm::PickEmployee()
{
    ::PickEmployee(
        [this](const REmployee& employee, const REmpjoin&) {
            ShowEmployee(employee.Id, employee.Name);
            // Accepted is returned to the picker after the history is shown.
            return int(QDialog::Accepted);
        },
        this);
}

void TgzAccountableEmpFrm::PickDepartment()
{
    ::PickDepartment(
        QString(),
        [this](const RDept& dept) {
            // A department with an empty code changes nothing, and the picker receives 0 instead
            // of Accepted.
            if (dept.Code.isEmpty())
                return 0;
            ShowDepartment(dept.Code, dept.Caption);
            return int(QDialog::Accepted);
        },
        this);
}

void TgzAccountableEmpFrm::Print()
{
    // Nothing is printed when the window has no tabs.
    if (TgzHistoryGrid* grid = CurrentGrid())
        TgzReportTemplates::PrintUnderHeading(50000 + grid->Account().Id, grid->Sheet().DataSet(), m_subject->text(),
                                              false, {{QStringLiteral("账套"), grid->Account().AcountName}},
                                              grid->Columns());
}
