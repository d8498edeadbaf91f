#include "payroll/forms/TgzTotalByMonthFrm.h"

#include "data/TEntitySet.h"
#include "payroll/TgzReportTemplates.h"
#include "payroll/forms/PayrollWindowParts.h"
#include "payroll/forms/TgzMonthTotalGrid.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TGridToolMenus.h"
#include "ui/forms/TqmEdit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QVBoxLayout>

TgzTotalByMonthFrm::TgzTotalByMonthFrm(QWidget* parent) : TBasicFrm(parent)
{
    setObjectName(QStringLiteral("gzTotalByMonthFrm"));
    setWindowTitle(QStringLiteral("月工资统计表"));
    QToolBar* bar = nullptr;
    auto* layout = BuildToolBarColumn(bar);

    QHBoxLayout* head = AddHeadRow(layout);
    head->addWidget(new QLabel(QStringLiteral("年度"), this));
    m_firstYear = AddPeriodBox(head, this, QStringLiteral("edtYear1"), 70);
    head->addWidget(new QLabel(QStringLiteral("至"), this));
    m_lastYear = AddPeriodBox(head, this, QStringLiteral("edtYear2"), 70);
    auto* compute = new QPushButton(QStringLiteral("统计"), this);
    compute->setObjectName(QStringLiteral("Button1"));
    compute->setAutoDefault(false);
    head->addWidget(compute);
    m_subject = NewSubjectLabel(this, QStringLiteral("请选择统计对象"), QStringLiteral("lblSubject1"));
    m_subject->setCursor(Qt::PointingHandCursor);
    head->addSpacing(20);
    head->addWidget(m_subject);
    head->addStretch(1);

    m_grid = new TgzMonthTotalGrid(this);
    layout->addWidget(m_grid, 1);
    m_progress = NewProgressBar(this);
    m_progress->setRange(0, 0);
    layout->addWidget(m_progress);

    QAction* dept = AddToolAction(bar, QStringLiteral("部门"), "DeptAction1");
    QAction* emp = AddToolAction(bar, QStringLiteral("职员"), "EmpAction1");
    QAction* account = AddToolAction(bar, QStringLiteral("账套"), "AccountAction1");
    bar->addSeparator();
    const auto [exportAction, print, settings, close] = AddGridTools(bar);
    AttachGridMenus(bar, exportAction, settings, this, [this] { return m_grid; });

    m_subjects = new QMenu(this);
    m_subjects->setObjectName(QStringLiteral("SubjectMenu1"));
    m_subjects->addAction(QStringLiteral("按部门统计"), dept, &QAction::trigger);
    m_subjects->addAction(QStringLiteral("按职员统计"), emp, &QAction::trigger);
    m_subjects->addAction(QStringLiteral("按账套统计"), account, &QAction::trigger);
    compute->setMenu(m_subjects);
    m_subject->installEventFilter(this);
    ConnectGuarded(dept, &QAction::triggered, this, [this] { SumByDepartment(); });
    ConnectGuarded(emp, &QAction::triggered, this, [this] { SumByEmployee(); });
    ConnectGuarded(account, &QAction::triggered, this, [this] { SumByAccount(); });
    ConnectGuarded(print, &QAction::triggered, this, [this] { Print(); });
    connect(close, &QAction::triggered, this, &TaFrm::CloseWindow);
}

bool TgzTotalByMonthFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_subject && event->type() == QEvent::MouseButtonRelease) {
        m_subjects->popup(m_subject->mapToGlobal(QPoint(0, m_subject->height())));
        return true;
    }
    return TBasicFrm::eventFilter(watched, event);
}

void TgzTotalByMonthFrm::Compute(const QString& subject, void (TgzTotalByMonthSet::*sum)(int, int))
{
    // Both boxes are read before anything is computed: a refused one leaves the table as it was.
    const int firstYear = m_firstYear->ReadInteger();
    const int lastYear = m_lastYear->ReadInteger();
    m_progress->show();
    const auto hide = qScopeGuard([this] { m_progress->hide(); });
    (m_grid->Totals().*sum)(firstYear, lastYear);
    m_printLines.clear();
    if (const QString years = TgzTotalByMonthSet::BoundsText(firstYear, lastYear); !years.isEmpty())
        m_printLines << qMakePair(QStringLiteral("年度"), years);
    m_subject->setText(subject);
    setWindowTitle(subject);
    RenameNavEntry(subject);
}

void TgzTotalByMonthFrm::SumByDepartment()
{
    Compute(QStringLiteral("部门工资月统计表"), &TgzTotalByMonthSet::SumByDepartment);
}

void TgzTotalByMonthFrm::SumByEmployee()
{
    Compute(QStringLiteral("职员工资月统计表"), &TgzTotalByMonthSet::SumByEmployee);
}

void TgzTotalByMonthFrm::SumByAccount()
{
    Compute(QStringLiteral("账套工资月统计表"), &TgzTotalByMonthSet::SumByAccount);
}

void TgzTotalByMonthFrm::Print()
{
    TgzReportTemplates::PrintUnderHeading(36, m_grid->Totals().DataSet(), m_subject->text(),
                                          m_grid->Totals().ByDepartment(), m_printLines, m_grid->Columns());
}
