/*
 * Window of item totals per account set. Open checks that a set exists, then opens the window and
 * computes once. The constructor builds a head row of department/employee radios and four period
 * boxes, then one TgzItemTotalGrid tab per set in use, each reporting its progress to the shared
 * bar. Compute runs the chosen sum on every tab with the same bounds and keeps the period text.
 * Print sends the current tab and those lines to the report templates under 40000 + the set's Id.
 */
#include "payroll/forms/TgzTotalByItemFrm.h"

#include "data/TEntitySet.h"
#include "data/TMessages.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzReportTemplates.h"
#include "payroll/TgzTotalByMonthSet.h"
#include "payroll/forms/PayrollWindowParts.h"
#include "payroll/forms/TgzItemTotalGrid.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TGridToolMenus.h"
#include "ui/forms/TqmEdit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TgzTotalByItemFrm* TgzTotalByItemFrm::Open()
{
    bool anySet = false;
    // The call is made only for its flag; the constructor reads the list itself again.
    TgzAccountSet::AccountsInUse(&anySet);
    if (!anySet) {
        ShowInfo(QStringLiteral("\r\n请先至少设置一个工资账套再打开."));
        return nullptr;
    }
    auto* window = new TgzTotalByItemFrm();
    TBasicFrm::OpenModuleWindow(window);
    // The window is already shown when the first sums run, using the boxes' starting contents.
    Guarded([window] { window->Compute(); });
    return window;
}

TgzTotalByItemFrm::TgzTotalByItemFrm(QWidget* parent) : TBasicFrm(parent)
{
    setObjectName(QStringLiteral("gzTotalByItemFrm"));
    setWindowTitle(QStringLiteral("工资项目统计表"));
    QToolBar* bar = nullptr;
    auto* layout = BuildToolBarColumn(bar);

    QHBoxLayout* head = AddHeadRow(layout);
    m_byDept = new QRadioButton(QStringLiteral("部门"), this);
    m_byDept->setObjectName(QStringLiteral("RadioButton1"));
    // By department is the default mode.
    m_byDept->setChecked(true);
    auto* byEmp = new QRadioButton(QStringLiteral("职员"), this);
    byEmp->setObjectName(QStringLiteral("RadioButton2"));
    head->addWidget(m_byDept);
    head->addWidget(byEmp);
    head->addSpacing(16);
    auto box = [this, head](const char* name) { return AddPeriodBox(head, this, QLatin1String(name), 60); };
    head->addWidget(new QLabel(QStringLiteral("年度"), this));
    m_firstYear = box("edtYear1");
    head->addWidget(new QLabel(QStringLiteral("至"), this));
    m_lastYear = box("edtYear2");
    head->addSpacing(16);
    head->addWidget(new QLabel(QStringLiteral("月份"), this));
    m_firstMonth = box("edtMonth1");
    head->addWidget(new QLabel(QStringLiteral("至"), this));
    m_lastMonth = box("edtMonth2");
    auto* open = new QPushButton(QStringLiteral("打开"), this);
    open->setObjectName(QStringLiteral("Button1"));
    open->setAutoDefault(false);
    head->addWidget(open);
    head->addStretch(1);

    m_tabs = AddSetTabs(layout, this);
    m_progress = NewProgressBar(this);
    layout->addWidget(m_progress);
    for (const RgzAccount& account : TgzAccountSet::AccountsInUse()) {
        auto* grid = new TgzItemTotalGrid(account, m_tabs);
        // All grids share one progress bar; each sets its maximum and position as it goes.
        grid->Totals().OnProgress = [this](int count, int position) {
            m_progress->setMaximum(count);
            m_progress->setValue(position);
        };
        m_tabs->addTab(grid, account.AcountName);
    }

    const auto [exportAction, print, settings, close] = AddGridTools(bar);
    AttachGridMenus(bar, exportAction, settings, this, [this] { return CurrentGrid(); });
    ConnectGuarded(open, &QPushButton::clicked, this, [this] { Compute(); });
    // Switching between department and employee recomputes at once.
    ConnectGuarded(m_byDept, &QRadioButton::clicked, this, [this] { Compute(); });
    ConnectGuarded(byEmp, &QRadioButton::clicked, this, [this] { Compute(); });
    ConnectGuarded(print, &QAction::triggered, this, [this] { Print(); });
    connect(close, &QAction::triggered, this, &TaFrm::CloseWindow);
}

QList<TgzItemTotalGrid*> TgzTotalByItemFrm::Grids() const
{
    return TabPages<TgzItemTotalGrid>(m_tabs);
}

TgzItemTotalGrid* TgzTotalByItemFrm::CurrentGrid() const
{
    // This is null when there are no tabs, which Print checks.
    return static_cast<TgzItemTotalGrid*>(m_tabs->currentWidget());
}

void TgzTotalByItemFrm::Compute()
{
    // Every box is read before anything is computed: a refused one leaves the tables as they were.
    const int firstYear = m_firstYear->ReadInteger();
    const int lastYear = m_lastYear->ReadInteger();
    const int firstMonth = m_firstMonth->ReadInteger();
    const int lastMonth = m_lastMonth->ReadInteger();
    m_progress->setValue(0);
    m_progress->show();
    // The bar is hidden however Compute ends, including when a sum throws.
    const auto hide = qScopeGuard([this] { m_progress->hide(); });
    for (TgzItemTotalGrid* grid : Grids()) {
        if (m_byDept->isChecked())
            grid->Totals().SumByDepartment(firstYear, lastYear, firstMonth, lastMonth);
        else
            grid->Totals().SumByEmployee(firstYear, lastYear, firstMonth, lastMonth);
    }
    // The print lines are replaced only after every tab has been summed; an empty period text
    // leaves no 期间 line.
    m_printLines.clear();
    if (const QString period = TgzTotalByMonthSet::PeriodText(firstYear, lastYear, firstMonth, lastMonth);
        !period.isEmpty())
        m_printLines << qMakePair(QStringLiteral("期间"), period);
}

void TgzTotalByItemFrm::Print()
{
    TgzItemTotalGrid* grid = CurrentGrid();
    if (!grid)
        return;
    // The printed mode is the grid's own, from its last sums, not the radio button's current
    // state.
    QList<QPair<QString, QString>> lines = {
        {QStringLiteral("账套"), grid->Account().AcountName},
        {QStringLiteral("统计对象"), grid->Totals().ByDepartment() ? QStringLiteral("部门") : QStringLiteral("职员")}};
    lines << m_printLines;
    // This uses the same id as the grid's layout (40000 + Id) and passes the grid's columns in
    // their shown order.
    TgzReportTemplates::PrintUnderHeading(40000 + grid->Account().Id, grid->Totals().DataSet(),
                                          QStringLiteral("工资项目统计表"), grid->Totals().ByDepartment(), lines,
                                          grid->Columns());
}
