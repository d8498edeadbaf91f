/*
 * Lists employees with the salary account set each one belongs to, and lets the user change it
 * cell by cell or for all selected rows at once, then save. The grid edits the dataset of one
 * TgzAccountempSet. List reopens that set under an account filter and, optionally, the finder's
 * criteria, and remembers both so Reopen can repeat the query. SetModified ties 保存 and 取消 to
 * pending changes and disables 刷新 while any exist. The account and batch menus are rebuilt from
 * the set's account list whenever the data is reopened.
 */
#include "payroll/forms/TgzAccountempFrm.h"

#include "data/TDataSet.h"
#include "data/TEntitySet.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "payroll/TgzAccountempSet.h"
#include "payroll/forms/PayrollWindowParts.h"
#include "personnel/TEmponWhere.h"
#include "personnel/forms/TFinderFra.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TGridToolMenus.h"
#include "ui/forms/TqmEditGrid.h"
#include "ui/forms/WindowLayout.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kMembershipRight = 45;
} // namespace

// The finder's search always lists all sets under its criteria. The initial list has no filter and
// no criteria.
TgzAccountempFrm::TgzAccountempFrm(QWidget* parent) : TBasicFrm(parent), m_members(std::make_unique<TgzAccountempSet>())
{
    setObjectName(QStringLiteral("gzAccountempFrm"));
    setWindowTitle(QStringLiteral("员工设置"));
    auto* layout = NewPlainColumn(this);
    m_grid = new TqmEditGrid(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->SetLayoutId(28);
    BuildToolBar();
    m_finder = new TFinderFra(this);
    m_finder->setObjectName(QStringLiteral("FinderFra1"));
    m_finder->OnSearch = [this](TEmponWhere&) { List(-1, true); };
    layout->addWidget(m_finder);
    layout->addWidget(m_grid, 1);
    auto* hint = new QLabel(
        QStringLiteral(
            " 提示: 在表格中为员工选择工资账套; 选中多行 (或先按部门查找) 后可用\"批量设置\"一次设好, 然后保存."),
        this);
    hint->setObjectName(QStringLiteral("lblHint1"));
    m_progress = AddHintAndProgressRow(layout, hint);

    m_members->OnProgress = ShowProgressOn(m_progress);
    // Editing in the grid first checks the membership right through the given callback.
    m_grid->SetEditing(true, [] { CurrentOperator().CheckRight(kMembershipRight); });
    m_grid->SetDataSet(&m_members->DataSet());
    // After each edit, the modified state follows the set's changed count rather than just turning
    // on.
    ConnectGuarded(m_grid, &TqmGridcx::CellEdited, this, [this] { SetModified(m_members->ChangedCount() > 0); });
    Guarded([this] { m_grid->LoadLayout(28); });
    Guarded([this] { List(-1, false); }); // every on-job employee with the set that pays them
    Guarded([this] { m_grid->SetLookupChoices(QStringLiteral("AccountName"), m_members->AccountChoices()); });
    // Built after the data is opened, because FillAccountMenu reads the set's account list.
    FillAccountMenu();
}

TgzAccountempFrm::~TgzAccountempFrm() = default;

void TgzAccountempFrm::BuildToolBar()
{
    QToolBar* bar = AddToolBar(layout());
    m_save = AddToolAction(bar, QStringLiteral("保存"), "SaveAction1");
    m_cancel = AddToolAction(bar, QStringLiteral("取消"), "CancelAction1");
    bar->addSeparator();
    QAction* account = AddToolAction(bar, QStringLiteral("账套"), "tbAccount1");
    QAction* batch = AddToolAction(bar, QStringLiteral("批量设置"), "BatchAccountAction1");
    m_refresh = AddToolAction(bar, QStringLiteral("刷新"), "RefreshAction1");
    bar->addSeparator();
    const TGridTools tools = AddGridTools(bar);
    m_accountMenu = new QMenu(this);
    account->setMenu(m_accountMenu);
    m_batchMenu = new QMenu(this);
    batch->setMenu(m_batchMenu);
    AttachGridActions(bar, tools, m_grid, this);
    for (QAction* a : {account, batch})
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            button->setPopupMode(QToolButton::InstantPopup);
    ConnectGuarded(m_save, &QAction::triggered, this, [this] { Save(); });
    ConnectGuarded(m_cancel, &QAction::triggered, this, [this] { CancelChanges(); });
    ConnectGuarded(m_refresh, &QAction::triggered, this, [this] { Refresh(); });
    ConnectGuarded(tools.print, &QAction::triggered, this, [this] { Print(); });
    connect(tools.close, &QAction::triggered, this, &TaFrm::CloseWindow);
    SetModified(false);
}

// Rebuilds both menus from scratch so Reopen can call it again without duplicates. The batch menu
// always starts with (无). When the account list is not active, that is its only entry and the
// account menu stays empty.
void TgzAccountempFrm::FillAccountMenu()
{
    m_accountMenu->clear();
    m_batchMenu->clear();
    ConnectGuarded(m_batchMenu->addAction(QStringLiteral("(无)")), &QAction::triggered, this,
                   [this] { AssignToSelected(0); });
    TDataSet& sets = m_members->Accounts().DataSet();
    if (!sets.Active())
        return;
    for (int row = 0; row < sets.RecordCount(); ++row) {
        const int id = sets.Value(row, sets.FieldByName(QStringLiteral("Id"))->Index()).toInt();
        const QString name = sets.Value(row, sets.FieldByName(QStringLiteral("AcountName"))->Index()).toString();
        // Choosing a set in 账套 relists only that set's members, without the finder's criteria.
        ConnectGuarded(m_accountMenu->addAction(name), &QAction::triggered, this, [this, id] { List(id, false); });
        QAction* assign = m_batchMenu->addAction(QStringLiteral("设为\"%1\"").arg(name));
        assign->setObjectName(QStringLiteral("BatchAccount%1").arg(id));
        ConnectGuarded(assign, &QAction::triggered, this, [this, id] { AssignToSelected(id); });
    }
}

// Collects each selected row once, falling back to the current row when nothing is selected. An id
// of 0 writes a null AccountId, which clears the set.
void TgzAccountempFrm::AssignToSelected(int accountId)
{
    CurrentOperator().CheckRight(kMembershipRight);
    QList<int> rows;
    for (const QModelIndex& index : m_grid->selectionModel()->selectedIndexes())
        if (!rows.contains(index.row()))
            rows << index.row();
    if (rows.isEmpty() && m_grid->currentIndex().isValid())
        rows << m_grid->currentIndex().row();
    if (rows.isEmpty()) {
        ShowInfo(QStringLiteral("请先在表格中选择员工"));
        return;
    }
    TDataSet& ds = m_members->DataSet();
    const int field = ds.FieldByName(QStringLiteral("AccountId"))->Index();
    for (int row : rows)
        ds.SetValue(row, field, accountId > 0 ? QVariant(accountId) : QVariant());
    // The values are written straight into the dataset, so the viewport is repainted by hand.
    m_grid->viewport()->update();
    SetModified(m_members->ChangedCount() > 0);
}

void TgzAccountempFrm::SetModified(bool modified)
{
    m_save->setEnabled(modified);
    m_cancel->setEnabled(modified);
    m_refresh->setEnabled(!modified);
}

// Clears the modified state after reopening.
void TgzAccountempFrm::List(int accountFilter, bool withCriteria)
{
    m_filter = accountFilter;
    m_withCriteria = withCriteria;
    m_members->OpenMembers(withCriteria ? &m_finder->Criteria() : nullptr, accountFilter);
    SetModified(false);
}

// The current employee's EmpId is kept before relisting and located afterwards, so the cursor
// stays on that employee when they are still listed. The lookup choices and menus are refreshed
// because the account list was reopened too.
void TgzAccountempFrm::Reopen()
{
    TDataSet& ds = m_members->DataSet();
    const QVariant emp = ds.IsEmpty() ? QVariant() : m_members->FieldByName(QStringLiteral("EmpId"))->Value();
    List(m_filter, m_withCriteria);
    if (emp.isValid())
        ds.Locate(QStringLiteral("EmpId"), emp);
    m_grid->SetLookupChoices(QStringLiteral("AccountName"), m_members->AccountChoices());
    FillAccountMenu();
}

void TgzAccountempFrm::Save()
{
    CurrentOperator().CheckRight(kMembershipRight);
    m_members->SaveMembers();
    m_progress->hide();
    SetModified(false);
}

void TgzAccountempFrm::CancelChanges()
{
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Question, QStringLiteral("\r\n确定要放弃所做的修改吗?")))
        return;
    Reopen();
}

void TgzAccountempFrm::Refresh()
{
    Reopen();
}

void TgzAccountempFrm::Print()
{
    if (!PrintHook() || !m_members->Active())
        return;
    PrintHook()(35, {&m_members->DataSet()}, m_grid->Columns());
}

// Asks only when there are pending changes. 取消, or a 是 whose save fails inside Guarded, keeps the
// window open.
void TgzAccountempFrm::closeEvent(QCloseEvent* event)
{
    if (m_members->Active() && m_members->ChangedCount() > 0) {
        const auto answer = MessageHandler()->AskYesNoCancel(TMessageHandler::Kind::Question,
                                                             QStringLiteral("员工的工资账套已修改, 是否保存?"));
        if (answer == TMessageHandler::Answer::Cancel ||
            (answer == TMessageHandler::Answer::Yes && !Guarded([this] { Save(); }))) {
            event->ignore();
            return;
        }
    }
    TBasicFrm::closeEvent(event);
}
