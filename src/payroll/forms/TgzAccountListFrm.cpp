/*
 * Shows the salary account sets as a tree with two roots, split by the Active flag, and the items
 * of the selected set in a grid. Each set node carries its whole RgzAccount record. Every
 * selection change runs ShowSelected, which enables the set-bound actions, fills the labels and
 * reopens the item data set for that set. Set and item edits go through dialogs whose save
 * callbacks write to the data sets. The tree is then patched in place rather than rebuilt. The
 * selected set's id is restored from the settings on opening and written back on close.
 */
#include "payroll/forms/TgzAccountListFrm.h"

#include "data/TDataSet.h"
#include "data/TEntitySet.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/TgzReadySet.h"
#include "payroll/forms/PayrollWindowParts.h"
#include "payroll/forms/TgzAccountEditFrm.h"
#include "payroll/forms/TgzAccountFieldEditFrm.h"
#include "security/TOperator.h"
#include "settings/TKeyValue2.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/RecordDialog.h"
#include "ui/forms/TGridToolMenus.h"
#include "ui/forms/TqmGridcx.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Settings key under which the id of the last selected set is kept between sessions.
constexpr int kSelectedSetKey = 124;
// Operator right checked before any set or item is created, changed, moved or deleted.
constexpr int kAccountRight = 44;

RgzAccount AccountOf(const QTreeWidgetItem* node)
{
    // A null node, or a node without stored data, gives a default record.
    return node ? node->data(0, Qt::UserRole).value<RgzAccount>() : RgzAccount{};
}

} // namespace

TgzAccountListFrm::TgzAccountListFrm(QWidget* parent)
    : TBasicFrm(parent), m_accounts(std::make_unique<TgzAccountSet>()), m_items(std::make_unique<TgzAccountfieldsSet>())
{
    setObjectName(QStringLiteral("gzAccountListFrm"));
    setWindowTitle(QStringLiteral("工资帐套"));
    QToolBar* bar = nullptr;
    auto* layout = BuildToolBarColumn(bar);

    auto* splitter = new QSplitter(this);
    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* head = AddHeadRow(rightLayout);
    m_subject = NewSubjectLabel(right, QString(), QStringLiteral("lblSubject1"));
    head->addWidget(m_subject, 1);
    auto* itemBar = new QToolBar(right);
    itemBar->setObjectName(QStringLiteral("ItemBar1"));
    itemBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    head->addWidget(itemBar);
    m_grid = new TqmGridcx(right);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    // The same layout id 27 is loaded below once the grid is fully built.
    m_grid->SetLayoutId(27);
    rightLayout->addWidget(m_grid, 1);
    splitter->addWidget(m_tree);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 600});
    layout->addWidget(splitter, 1);

    auto* statusBar = new QHBoxLayout;
    statusBar->setContentsMargins(8, 2, 8, 2);
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setObjectName(QStringLiteral("lblStatus1"));
    m_creator = new QLabel(this);
    m_creator->setTextFormat(Qt::PlainText);
    m_creator->setObjectName(QStringLiteral("lblCreator1"));
    statusBar->addWidget(m_status, 1);
    statusBar->addWidget(m_creator);
    layout->addLayout(statusBar);

    // Called only after m_grid exists, because AttachGridActions hooks the grid tools onto it.
    BuildToolBar(bar);
    // Each item action is also added to m_needAccount, so it is disabled while no set is selected.
    auto item = [this, itemBar](const QString& text, const char* name, const std::function<void()>& handler) {
        QAction* a = itemBar->addAction(text);
        a->setObjectName(QLatin1String(name));
        ConnectGuarded(a, &QAction::triggered, this, handler);
        m_needAccount << a;
        return a;
    };
    item(QStringLiteral("添加项目"), "FieldNewAction1", [this] { NewItem(); });
    item(QStringLiteral("修改"), "FieldEditAction1", [this] { EditItem(); });
    item(QStringLiteral("上移"), "FieldIndexUpAction1", [this] { MoveItem(-1); });
    item(QStringLiteral("下移"), "FieldIndexDownAction1", [this] { MoveItem(1); });
    // The 账套 menu button is left out of m_needAccount, so 新建 stays reachable with nothing
    // selected. Its 修改 entry then gets the warning from EditAccount.
    QAction* accountMenu = itemBar->addAction(QStringLiteral("账套  ▼"));
    accountMenu->setObjectName(QStringLiteral("AccountMenuAction1"));
    auto* menu = new QMenu(this);
    ConnectGuarded(menu->addAction(QStringLiteral("修改")), &QAction::triggered, this, [this] { EditAccount(); });
    menu->addSeparator();
    ConnectGuarded(menu->addAction(QStringLiteral("新建")), &QAction::triggered, this, [this] { NewAccount(); });
    accountMenu->setMenu(menu);
    // The action itself has no handler, so a click should open the menu at once.
    if (auto* button = qobject_cast<QToolButton*>(itemBar->widgetForAction(accountMenu)))
        button->setPopupMode(QToolButton::InstantPopup);

    m_grid->SetDataSet(&m_items->DataSet());
    ConnectGuarded(m_grid, &TqmGridcx::RowActivated, this, [this] { EditItem(); });
    ConnectGuarded(m_tree, &QTreeWidget::currentItemChanged, this, [this] { ShowSelected(); });
    Guarded([this] { m_grid->LoadLayout(27); });
    Guarded([this] {
        // Kept so that closeEvent writes the setting only when the selection has changed.
        m_storedId = AppSettings().GetInt(kSelectedSetKey);
        BuildTree();
        SelectAccount(m_storedId);
    });
    // Called directly, because when the stored set is not found no currentItemChanged arrives. The
    // actions and labels still need their empty state.
    ShowSelected();
}

TgzAccountListFrm::~TgzAccountListFrm() = default;

void TgzAccountListFrm::BuildToolBar(QToolBar* bar)
{
    QAction* create = AddToolAction(bar, QStringLiteral("新建"), "NewAction1");
    QAction* edit = AddToolAction(bar, QStringLiteral("修改"), "AccountEditAction1");
    QAction* remove = AddToolAction(bar, QStringLiteral("删除"), "AccountDeleteAction1");
    bar->addSeparator();
    QAction* refresh = AddToolAction(bar, QStringLiteral("刷新"), "RefreshAction1");
    bar->addSeparator();
    const TGridTools tools = AddGridTools(bar);
    AttachGridActions(bar, tools, m_grid, this);
    ConnectGuarded(create, &QAction::triggered, this, [this] { NewAccount(); });
    ConnectGuarded(edit, &QAction::triggered, this, [this] { EditAccount(); });
    ConnectGuarded(remove, &QAction::triggered, this, [this] { DeleteAccount(); });
    ConnectGuarded(refresh, &QAction::triggered, this, [this] { Refresh(); });
    ConnectGuarded(tools.print, &QAction::triggered, this, [this] { Print(); });
    connect(tools.close, &QAction::triggered, this, &TaFrm::CloseWindow);
    // Refresh and print also need a selected set, along with the item actions.
    m_needAccount << edit << remove << refresh << tools.print;
}

void TgzAccountListFrm::BuildTree()
{
    // Clearing and refilling fire no currentItemChanged while the roots are being replaced. The
    // callers select a node and show it afterwards.
    const QSignalBlocker block(m_tree);
    m_tree->clear();
    m_inUse = new QTreeWidgetItem(m_tree, {QStringLiteral("在用帐套")});
    m_history = new QTreeWidgetItem(m_tree, {QStringLiteral("历史帐套")});
    // Reloads every set, then reads each row into a record that becomes one node.
    m_accounts->OpenAll();
    TDataSet& ds = m_accounts->DataSet();
    for (int row = 0; row < ds.RecordCount(); ++row) {
        ds.SetRecNo(row);
        RgzAccount account;
        m_accounts->ReadAccount(account);
        AddNode(account);
    }
    m_tree->expandAll();
}

QTreeWidgetItem* TgzAccountListFrm::AddNode(const RgzAccount& account)
{
    // Active sets hang under 在用帐套 and the others under 历史帐套.
    auto* node = new QTreeWidgetItem(account.Active ? m_inUse : m_history, {account.AcountName});
    // The whole record is stored in the node, so SelectedAccount needs no database read. After an
    // edit, the node's data must be replaced.
    node->setData(0, Qt::UserRole, QVariant::fromValue(account));
    return node;
}

RgzAccount TgzAccountListFrm::SelectedAccount() const
{
    const QTreeWidgetItem* node = m_tree->currentItem();
    // A root node has no parent, so selecting 在用帐套 or 历史帐套 yields Id 0.
    return node && node->parent() ? AccountOf(node) : RgzAccount{};
}

bool TgzAccountListFrm::SelectAccount(int id)
{
    // Searches only the direct children of the two roots. When nothing matches, for example id 0,
    // the selection is left as it was and false is returned.
    for (QTreeWidgetItem* root : {m_inUse, m_history})
        for (int i = 0; i < root->childCount(); ++i)
            if (AccountOf(root->child(i)).Id == id) {
                m_tree->setCurrentItem(root->child(i));
                return true;
            }
    return false;
}

void TgzAccountListFrm::ShowSelected()
{
    const RgzAccount account = SelectedAccount();
    const bool selected = account.Id > 0;
    for (QAction* a : m_needAccount)
        a->setEnabled(selected);
    if (!selected) {
        m_subject->setText(QStringLiteral("没有打开的账套"));
        m_status->clear();
        m_creator->clear();
        // Closing the item set empties the grid when no set is selected.
        m_items->Close();
        return;
    }
    m_subject->setText(account.AcountName);
    // For a set named 职工 under 在用帐套, this reads "  \在用帐套\职工".
    m_status->setText(QStringLiteral("  \\%1\\%2").arg(m_tree->currentItem()->parent()->text(0), account.AcountName));
    m_creator->setText(
        QStringLiteral("创建人: %1  创建时间: %2  ")
            .arg(account.Architect, account.Architime.date().toString(QStringLiteral("yyyy年MM月dd日"))));
    m_items->OpenItems(account.Id);
}

void TgzAccountListFrm::NewAccount()
{
    // The right is checked before the operator is asked anything.
    CurrentOperator().CheckRight(kAccountRight);
    // The ready set with social insurance and income tax, or an empty one to fill in.
    const auto answer = MessageHandler()->AskYesNoCancel(
        TMessageHandler::Kind::Question,
        QStringLiteral("\r\n要建立现成的账套\"%1\"吗?\r\n(基本工资、岗位工资、绩效奖金、加班费、养老/医疗/失业保险、"
                       "住房公积金、专项附加扣除和按累计预扣法计算的个人所得税)\r\n\r\n"
                       "是: 建立现成的账套    否: 建立空账套, 自己添加项目")
            .arg(TgzReadySet::Name()));
    if (answer == TMessageHandler::Answer::Cancel)
        return;
    // Yes builds the ready set, reloads the set data, adds its node and selects it. That selection
    // raises currentItemChanged, which shows it.
    if (answer == TMessageHandler::Answer::Yes) {
        const RgzAccount ready = TgzReadySet::Create();
        m_accounts->OpenAll();
        m_tree->setCurrentItem(AddNode(ready));
        return;
    }
    // No starts a blank active set stamped with the current operator and time. Cancel has already
    // returned.
    RgzAccount account;
    account.Active = true;
    account.Architect = CurrentOperator().LoginId;
    account.Architime = QDateTime::currentDateTime();
    // The node is added only when the dialog reports that the save callback succeeded.
    if (!EditInDialog<TgzAccountEditFrm>(
            account, [this](RgzAccount& r) { return m_accounts->SaveAccount(r); }, this))
        return;
    m_tree->setCurrentItem(AddNode(account));
}

void TgzAccountListFrm::EditAccount()
{
    CurrentOperator().CheckRight(kAccountRight);
    RgzAccount account = SelectedAccount();
    if (account.Id == 0) {
        MessageHandler()->Inform(TMessageHandler::Kind::Warning, QStringLiteral("\r\n没有打开的账套"));
        return;
    }
    // Remembered so that a change of Active can move the node to the other root.
    const bool wasActive = account.Active;
    if (!EditInDialog<TgzAccountEditFrm>(
            account, [this](RgzAccount& r) { return m_accounts->SaveAccount(r); }, this))
        return;
    QTreeWidgetItem* node = m_tree->currentItem();
    if (account.Active != wasActive) {
        // A node cannot change roots, so a new node is added under the right root and the old one
        // is deleted before the new one is selected.
        QTreeWidgetItem* moved = AddNode(account);
        delete node;
        m_tree->setCurrentItem(moved);
        return;
    }
    node->setText(0, account.AcountName);
    node->setData(0, Qt::UserRole, QVariant::fromValue(account));
    // The current item did not change, so no signal arrives, and the labels are refreshed by hand.
    ShowSelected();
}

void TgzAccountListFrm::DeleteAccount()
{
    CurrentOperator().CheckRight(kAccountRight);
    const RgzAccount account = SelectedAccount();
    if (account.Id == 0)
        return;
    // A set whose table still holds salary data is refused before any confirmation is asked.
    if (!m_accounts->AccountTableEmpty(account)) {
        MessageHandler()->Inform(TMessageHandler::Kind::Warning,
                                 QStringLiteral("\r\n系统不允许删除\"%1\", 因为此账套存在工资数据, 除非先删除工资数据.")
                                     .arg(account.AcountName));
        return;
    }
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Question,
                                   QStringLiteral("\r\n确定要删除\"%1\"吗?").arg(account.AcountName)))
        return;
    if (!m_accounts->DeleteAccount(account)) {
        ShowInfo(QStringLiteral("没有成功删除该账套, 它可能已被其他用户删除."));
        return;
    }
    // Deleting the current node lets the tree move the selection to a neighbour. Clearing it
    // afterwards leaves no set selected, and the empty state is shown directly.
    delete m_tree->currentItem();
    m_tree->setCurrentItem(nullptr);
    ShowSelected();
}

void TgzAccountListFrm::Refresh()
{
    // The id is read before BuildTree clears the tree, so the same set can be selected again
    // afterwards.
    const int id = SelectedAccount().Id;
    BuildTree();
    SelectAccount(id);
    ShowSelected();
}

void TgzAccountListFrm::NewItem()
{
    CurrentOperator().CheckRight(kAccountRight);
    const RgzAccount account = SelectedAccount();
    if (account.Id == 0)
        return;
    RgzAccountfield item;
    // A new item starts with its set's id and that set's table name.
    item.AcountId = account.Id;
    item.TableName = account.Acountable;
    if (EditInDialog<TgzAccountFieldEditFrm>(
            item, [this](RgzAccountfield& r) { return m_items->SaveItem(r); }, this))
        ShowRewritten();
}

void TgzAccountListFrm::EditItem()
{
    CurrentOperator().CheckRight(kAccountRight);
    // Editing needs a selected set and an open, non-empty item set. ReadItem then takes the grid's
    // current row.
    if (SelectedAccount().Id == 0 || !m_items->Active() || m_items->DataSet().IsEmpty())
        return;
    RgzAccountfield item;
    m_items->ReadItem(item);
    if (EditInDialog<TgzAccountFieldEditFrm>(
            item, [this](RgzAccountfield& r) { return m_items->SaveItem(r); }, this))
        ShowRewritten();
}

void TgzAccountListFrm::ShowRewritten()
{
    // Shown only when the last save rewrote other formulas, with their labels joined by commas.
    if (!m_items->RewrittenLabels().isEmpty())
        ShowInfo(QStringLiteral("以下项目的计算公式已随项目名称一起修改: %1")
                     .arg(m_items->RewrittenLabels().join(QStringLiteral(", "))));
}

void TgzAccountListFrm::MoveItem(int step)
{
    CurrentOperator().CheckRight(kAccountRight);
    if (SelectedAccount().Id == 0 || !m_items->Active() || m_items->DataSet().IsEmpty())
        return;
    RgzAccountfield item;
    m_items->ReadItem(item);
    // A negative step moves up. Zero or any positive step moves down.
    if (step < 0)
        m_items->MoveItemUp(item);
    else
        m_items->MoveItemDown(item);
    // After the reorder, the cursor is put back on the moved item.
    m_items->DataSet().Locate(QStringLiteral("Id"), item.Id);
}

void TgzAccountListFrm::Print()
{
    const RgzAccount account = SelectedAccount();
    // Without a print hook, nothing is printed.
    if (account.Id == 0 || !PrintHook())
        return;
    // The set data is positioned on the selected set before it is passed to the print hook with
    // the item data and the grid's columns.
    m_accounts->DataSet().Locate(QStringLiteral("Id"), account.Id);
    PrintHook()(34, {&m_accounts->DataSet(), &m_items->DataSet()}, m_grid->Columns());
}

void TgzAccountListFrm::closeEvent(QCloseEvent* event)
{
    const int id = SelectedAccount().Id;
    // Nothing is written when no set is selected or when the selection is still the one stored at
    // opening.
    if (id > 0 && id != m_storedId)
        Guarded([id] { AppSettings().SetInt(kSelectedSetKey, id); });
    TBasicFrm::closeEvent(event);
}
