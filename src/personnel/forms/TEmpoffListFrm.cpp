/*
 * Runs the departed register window. It owns a TEmpoffSet and a TEmpoffFinderFra, and the finder's
 * search opens the set with both criteria. Each row action (open, reinstate, cancel dimission)
 * first reads the current row's four records through CurrentDeparted and does nothing on an
 * inactive or empty set. A new dimission starts by picking an employee, and printing hands over
 * the register query and both criteria sets.
 */
#include "personnel/forms/TEmpoffListFrm.h"

#include "personnel/TEmployeeFields.h"
#include "personnel/TEmpoffWhere.h"
#include "personnel/TEmponWhere.h"
#include "personnel/forms/TDimissionAddFrm.h"
#include "personnel/forms/TDimissionListFrm.h"
#include "personnel/forms/TDisbackAddFrm.h"
#include "personnel/forms/TDisbackListFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "personnel/forms/TEmpoffEditFrm.h"
#include "personnel/forms/TEmpoffFinderFra.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmGridcx.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

// The finder is created here, before delegating, so its dimission criteria can be passed to the
// base constructor ahead of m_finder being stored.
TEmpoffListFrm::TEmpoffListFrm(QWidget* parent) : TEmpoffListFrm(new TEmpoffFinderFra, parent) {}

TEmpoffListFrm::TEmpoffListFrm(TEmpoffFinderFra* finder, QWidget* parent)
    : TPersonRegisterFrm({QStringLiteral("离职库"), QStringLiteral("EmpoffListFrm"), 11, 18}, m_set,
                         finder->Dimission(), finder, parent),
      m_finder(finder)
{
    // The set is given the person criteria before Start() runs.
    m_set.SetPersonCriteria(&m_finder->Person());
    m_finder->OnSearch = [this](TEmpoffWhere& dimission, TEmponWhere& person) { m_set.OpenWhere(&dimission, &person); };
    // The register's columns, with when and why the person left after the joining date.
    QStringList leading = TEmployeeFields::RegisterColumnsWithNamedFields();
    // indexOf gives -1 when Joindate is absent, so joined becomes 0 and both columns go to the
    // front. For example, [Code, Name, Joindate, Dept] gives joined = 3.
    const qsizetype joined = leading.indexOf(QStringLiteral("Joindate")) + 1;
    leading.insert(joined, QStringLiteral("Distype"));
    // Both columns are inserted at the same index, so the second insert pushes Distype right. The
    // example becomes [Code, Name, Joindate, Disdate, Distype, Dept].
    leading.insert(joined, QStringLiteral("Disdate"));
    Grid()->SetLeadingColumns(leading, true);
    BuildActions();
    Start();
}

void TEmpoffListFrm::BuildActions()
{
    QToolBar* bar = ToolBar();
    QAction* open = ToolAction(QStringLiteral("EditAction1"));
    open->setText(QStringLiteral("打开"));
    QAction* reinstate = new QAction(QStringLiteral("复职"), this);
    reinstate->setObjectName(QStringLiteral("ReinstateAction1"));
    ConnectGuarded(reinstate, &QAction::triggered, this, [this] { Reinstate(); });
    // 复职 goes on the toolbar just before 删除. 撤消 is not put on the toolbar; it appears only in the
    // edit menu.
    bar->insertAction(ToolAction(QStringLiteral("DeleteAction1")), reinstate);
    QAction* cancel = new QAction(QStringLiteral("撤消"), this);
    cancel->setObjectName(QStringLiteral("CancelDimissionAction1"));
    ConnectGuarded(cancel, &QAction::triggered, this, [this] { CancelDimission(); });

    auto* queries = new QMenu(this);
    ConnectGuarded(queries->addAction(QStringLiteral("离职记录")), &QAction::triggered, this, [] {
        // The record lists open without a filter, not limited to the current row.
        ShowModuleWindow<TDimissionListFrm>()->RegisterNavWindow();
    })->setObjectName(QStringLiteral("DimissionListAction1"));
    ConnectGuarded(queries->addAction(QStringLiteral("复职记录")), &QAction::triggered, this, [] {
        ShowModuleWindow<TDisbackListFrm>()->RegisterNavWindow();
    })->setObjectName(QStringLiteral("DisbackListAction1"));
    auto* query = new QAction(QStringLiteral("查询"), this);
    query->setObjectName(QStringLiteral("QueryAction1"));
    query->setMenu(queries);
    bar->insertAction(ToolAction(QStringLiteral("ExportAction1")), query);
    // With InstantPopup, a click on the button opens the menu at once.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(query)))
        button->setPopupMode(QToolButton::InstantPopup);

    QList<QMenu*> base = TListFrm::WindowMenus();
    auto* edit = new QMenu(QStringLiteral("编辑(&E)"), this);
    edit->addActions({ToolAction(QStringLiteral("NewAction1")), open, reinstate, cancel});
    edit->addSeparator();
    edit->addAction(ToolAction(QStringLiteral("DeleteAction1")));
    // Only the edit menu and the base's second menu are kept. value(1) yields null when the base
    // gives fewer than two menus.
    m_windowMenus = {edit, base.value(1)};
}

std::optional<TEmpoffListFrm::Departed> TEmpoffListFrm::CurrentDeparted()
{
    // An inactive or empty set has no current row, so every row action stops here.
    if (!m_set.DataSet().Active() || m_set.DataSet().IsEmpty())
        return std::nullopt;
    Departed r;
    m_set.ReadRecords(r.employee, r.employment, r.images, r.dimission);
    return r;
}

TEmpoffEditFrm* TEmpoffListFrm::OpenCurrent()
{
    const std::optional<Departed> r = CurrentDeparted();
    if (!r)
        return nullptr;
    // The editor is handed the register's set and this window, so it saves, steps and deletes
    // through the register.
    auto* editor = new TEmpoffEditFrm(&m_set, this);
    OpenModuleWindow(editor);
    editor->RegisterNavWindow();
    // The records are loaded only after the window has been opened and registered.
    editor->LoadRecords(r->employee, r->employment, r->images, r->dimission);
    return editor;
}

void TEmpoffListFrm::Reinstate()
{
    if (const std::optional<Departed> r = CurrentDeparted())
        TDisbackAddFrm::OpenFor(r->employee, r->employment, r->dimission);
}

void TEmpoffListFrm::CancelDimission()
{
    if (const std::optional<Departed> r = CurrentDeparted())
        m_set.CancelDimission(r->employee);
}

void TEmpoffListFrm::NewRecord()
{
    if (const auto picked = PickedEmployee(this))
        TDimissionAddFrm::OpenFor(picked->first, picked->second);
}

QList<TDataSet*> TEmpoffListFrm::PrintDataSets()
{
    // Pending edits are flushed first, so values still being typed appear in the printed person
    // criteria.
    m_finder->Person().FlushEdits();
    return {&m_set.Query(), &m_finder->Dimission().DataSet(), &m_finder->Person().DataSet()};
}
