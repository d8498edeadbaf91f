/*
 * A generic module list window. The constructor lays out the criteria panel, tool bar, grid and
 * record count, and builds the tool bar before the menus. A subclass then calls Start to bind the
 * grid to its store and run the first query. Commands act through the store and the criteria
 * record, and the grid model's signals keep the count label current. Change notices from other
 * windows' stores make the list read its rows again. Subclasses supply NewRecord and EditCurrent
 * and may override the delete, print and watch hooks.
 */
#include "ui/forms/TListFrm.h"

#include "data/TChangeNotices.h"
#include "data/TCustomWhere.h"
#include "data/TDatabase.h"
#include "data/TEntitySet.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TGridToolMenus.h"
#include "ui/forms/TqmGridcx.h"
#include "ui/forms/TqmPopupMenu.h"
#include "ui/forms/WindowLayout.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

TListFrm::TListFrm(const Description& description, TEntityStore& store, TCustomWhere& criteria, QWidget* parent)
    : TBasicFrm(parent), m_description(description), m_store(store), m_criteria(criteria)
{
    setObjectName(description.objectName);
    setWindowTitle(description.caption);
    auto* layout = NewPlainColumn(this);

    m_findPanel = new QWidget(this);
    m_findPanel->setObjectName(QStringLiteral("FindPanel1"));
    auto* findLayout = new QHBoxLayout(m_findPanel);
    findLayout->setContentsMargins(8, 6, 8, 6);
    m_criteriaLayout = new QGridLayout;
    m_criteriaLayout->setHorizontalSpacing(6);
    m_criteriaLayout->setVerticalSpacing(4);
    findLayout->addLayout(m_criteriaLayout, 1);
    auto* buttons = new QVBoxLayout;
    auto* query = new QPushButton(QStringLiteral("查询"), m_findPanel);
    query->setObjectName(QStringLiteral("btnQuery1"));
    auto* reset = new QPushButton(QStringLiteral("重置"), m_findPanel);
    reset->setObjectName(QStringLiteral("btnReset1"));
    auto* functions = new QPushButton(QStringLiteral("功能▼"), m_findPanel);
    functions->setObjectName(QStringLiteral("btnFunctions1"));
    for (QPushButton* b : {query, reset, functions}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    findLayout->addLayout(buttons);
    layout->addWidget(m_findPanel);

    m_toolBar = AddToolBar(layout);

    m_grid = new TqmGridcx(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->SetLayoutId(description.layoutId);
    layout->addWidget(m_grid, 1);
    m_recordCount = new QLabel(this);
    m_recordCount->setObjectName(QStringLiteral("lblRecordCount1"));
    m_recordCount->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(m_recordCount);

    ConnectGuarded(query, &QPushButton::clicked, this, [this] { Query(); });
    ConnectGuarded(reset, &QPushButton::clicked, this, [this] { ResetCriteria(); });
    ConnectGuarded(functions, &QPushButton::clicked, this, [this, functions] { m_grid->PopupButtonClick(functions); });
    // BuildToolBar must run before BuildMenus, because the 编辑 and 视图 menus reuse the actions it
    // creates.
    BuildToolBar();
    BuildMenus();
    ConnectGuarded(m_grid, &TqmGridcx::RowActivated, this, [this] { EditStoredCurrent(); });
    // What other windows of this program store shows here without 刷新: several notices in
    // a row are followed by one reading, once the program is idle again.
    ConnectGuarded(&ChangeNotices(), &TChangeNotices::Changed, this,
                   [this](const QString& table, int, const void* origin) {
                       // A notice is dropped when it comes from this list's own store, names a
                       // table not watched, or arrives while a reading is already scheduled.
                       // Example: three employee notices in one burst: the first sets the flag and
                       // posts the timer, the other two return here, and FollowChanges runs once.
                       if (origin == &m_store || m_followPending || !WatchedTables().contains(table))
                           return;
                       m_followPending = true;
                       // A zero timer runs once control is back in the event loop; the flag is
                       // cleared first, so a notice arriving during the reading schedules another.
                       QTimer::singleShot(0, this, [this] {
                           m_followPending = false;
                           Guarded([this] { FollowChanges(); });
                       });
                   });
}

// The notice handler's contains() compares case-sensitively, so the store's table name is
// lower-cased here.
QStringList TListFrm::WatchedTables() const
{
    // Every list of this program shows people's names and file numbers beside its rows.
    return {m_store.TableName().toLower(), QStringLiteral("employee")};
}

void TListFrm::FollowChanges()
{
    // Rows are read again only while the store is open and browsing, so a store in the middle of
    // an edit is left alone; Reopen is given the key field Id.
    if (m_store.DataSet().Active() && m_store.DataSet().GetState() == TDataSet::State::Browse)
        m_store.Reopen(QStringLiteral("Id"));
}

void TListFrm::AddCriterion(const QString& label, QWidget* field)
{
    // Three criteria per row, each taking a caption column and a field column: the fifth criterion
    // (count 4) goes to row 1, columns 2 and 3.
    const int row = m_criteriaCount / 3;
    const int column = (m_criteriaCount % 3) * 2;
    auto* caption = new QLabel(label, m_findPanel);
    caption->setTextFormat(Qt::PlainText); // captions are user-defined texts
    caption->setBuddy(field);
    m_criteriaLayout->addWidget(caption, row, column, Qt::AlignRight);
    m_criteriaLayout->addWidget(field, row, column + 1);
    ++m_criteriaCount;
}

QAction* TListFrm::ToolAction(const QString& objectName) const
{
    // Returns the first action with that name, or null when there is none; separators and unnamed
    // actions never match a non-empty name.
    for (QAction* a : m_toolBar->actions())
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

void TListFrm::SetFindPanel(QWidget* panel)
{
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    // The new panel takes the old one's place in the column layout; the old panel is only hidden
    // and stays a child of the window.
    layout->replaceWidget(m_findPanel, panel);
    m_findPanel->hide();
    m_findPanel = panel;
    // The 查找栏 item of the view menu follows the module's panel.
    for (QAction* a : m_menus.value(1)->actions())
        if (a->text() == QStringLiteral("查找栏")) {
            // disconnect() drops every connection of the action, the old panel's included, before
            // it is wired to the new panel. This relies on BuildMenus having put the view menu at
            // index 1.
            a->disconnect();
            connect(a, &QAction::toggled, panel, &QWidget::setVisible);
        }
}

QAction* TListFrm::AddSettingsItem(const QString& caption, const std::function<void()>& handler)
{
    // Only the first added item gets a separator, which sets the module's items apart from the
    // grid's own and 选项.
    if (!m_settingsExtended)
        m_settingsMenu->addSeparator();
    m_settingsExtended = true;
    return ConnectGuarded(m_settingsMenu->addAction(caption), &QAction::triggered, this, handler);
}

void TListFrm::BuildToolBar()
{
    m_new = AddToolAction(m_toolBar, QStringLiteral("新建"), "NewAction1");
    m_edit = AddToolAction(m_toolBar, QStringLiteral("修改"), "EditAction1");
    m_delete = AddToolAction(m_toolBar, QStringLiteral("删除"), "DeleteAction1");
    m_toolBar->addSeparator();
    m_refresh = AddToolAction(m_toolBar, QStringLiteral("刷新"), "RefreshAction1");
    m_toolBar->addSeparator();
    // The grid tools follow 刷新, and AttachGridActions fills 导出 and 设置 with the grid's own actions;
    // 选项 goes after them only when the description asks for it.
    const TGridTools tools = AddGridTools(m_toolBar);
    m_print = tools.print;
    m_close = tools.close;
    m_settingsMenu = AttachGridActions(m_toolBar, tools, m_grid, this);
    if (m_description.hasOptions) {
        m_settingsMenu->addSeparator();
        ConnectGuarded(m_settingsMenu->addAction(QStringLiteral("选项")), &QAction::triggered, this,
                       [this] { ShowModuleOptions(); });
    }

    ConnectGuarded(m_new, &QAction::triggered, this, [this] { NewRecord(); });
    ConnectGuarded(m_edit, &QAction::triggered, this, [this] { EditStoredCurrent(); });
    ConnectGuarded(m_delete, &QAction::triggered, this, [this] { DeleteCurrent(); });
    ConnectGuarded(m_refresh, &QAction::triggered, this, [this] { Refresh(); });
    ConnectGuarded(m_print, &QAction::triggered, this, [this] { Print(); });
    connect(m_close, &QAction::triggered, this, &TaFrm::CloseWindow);

    // The grid's popup menu: 添加 and 修改 above 排序, 删除... at the bottom.
    TqmPopupMenu* popup = m_grid->PopupMenuQm();
    popup->InsertSeparator(0);
    // The popup items trigger the tool bar actions, so they run the same handlers as the buttons
    // and the 编辑 menu.
    popup->AddMenuItem(QStringLiteral("修改"), true, [this] { m_edit->trigger(); });
    popup->AddMenuItem(QStringLiteral("添加"), true, [this] { m_new->trigger(); });
    popup->InsertSeparator();
    popup->AddMenuItem(QStringLiteral("删除..."), false, [this] { m_delete->trigger(); });
}

void TListFrm::BuildMenus()
{
    auto* edit = new QMenu(QStringLiteral("编辑(&E)"), this);
    edit->addAction(m_new);
    edit->addAction(m_edit);
    edit->addAction(m_delete);
    auto* view = new QMenu(QStringLiteral("视图(&V)"), this);
    QAction* toolBar = view->addAction(QStringLiteral("工具栏"));
    toolBar->setCheckable(true);
    toolBar->setChecked(true);
    connect(toolBar, &QAction::toggled, m_toolBar, &QWidget::setVisible);
    QAction* findBar = view->addAction(QStringLiteral("查找栏"));
    findBar->setCheckable(true);
    findBar->setChecked(true);
    connect(findBar, &QAction::toggled, m_findPanel, &QWidget::setVisible);
    view->addSeparator();
    view->addAction(m_refresh);
    view->addSeparator();
    view->addAction(m_grid->ActionSort());
    view->addAction(m_grid->ActionColVisible());
    view->addAction(m_grid->ActionTableStyleSave());
    m_menus = {edit, view};
}

void TListFrm::AttachStore()
{
    m_grid->SetDataSet(&m_store.Query());
    // Every change of the shown rows (a search, 刷新, a delete, a new record, a filter) ends in one of these.
    QAbstractItemModel* model = m_grid->model();
    auto show = [this] { m_recordCount->setText(RecordCountText()); };
    ConnectGuarded(model, &QAbstractItemModel::modelReset, this, show);
    ConnectGuarded(model, &QAbstractItemModel::rowsInserted, this, show);
    ConnectGuarded(model, &QAbstractItemModel::rowsRemoved, this, show);
    show();
}

QString TListFrm::RecordCountText() const
{
    return QStringLiteral("共 %1 条").arg(m_grid->RowCount());
}

void TListFrm::Start()
{
    // The store is attached before the first query, so the reset that query causes already updates
    // 共 n 条; the saved column layout is loaded before any rows arrive.
    AttachStore();
    Guarded([this] { m_grid->LoadLayout(m_description.layoutId); });
    Guarded([this] { Query(); });
}

void TListFrm::Query()
{
    m_store.Open(&m_criteria);
}

void TListFrm::ResetCriteria()
{
    m_criteria.Reset();
}

void TListFrm::QueryForPerson(int empId)
{
    // EmpId is set only for this one query and cleared straight after. When the criteria have an
    // EmpCode field, the person's code from empjoin goes there instead, or an empty string when no
    // row matches.
    m_criteria.Reset();
    m_criteria.SetValue(QStringLiteral("EmpId"), empId);
    Query();
    m_criteria.SetValue(QStringLiteral("EmpId"), QVariant());
    if (m_criteria.DataSet().FindField(QStringLiteral("EmpCode"))) {
        QSqlQuery code = AppDatabase().OpenQuery(QStringLiteral("select Code from empjoin where EmpId=:EmpId"),
                                                 {DBParam("EmpId", empId)});
        m_criteria.SetValue(QStringLiteral("EmpCode"), code.next() ? code.value(0).toString() : QString());
    }
}

void TListFrm::Refresh()
{
    // Lookups are reloaded before the rows, so the reopened rows show with the fresh copies.
    ReloadLookups();
    m_store.Reopen(QStringLiteral("Id"));
}

void TListFrm::SetDeleteQuestion(const QString& question, const QString& field)
{
    m_deleteQuestion = question;
    m_deleteField = field;
}

QString TListFrm::DeleteQuestion() const
{
    if (m_deleteQuestion.isEmpty())
        return QStringLiteral("\r您确定要删除 当前记录 吗?\t");
    // With the question "删除 %1 吗?" and field Code on a row whose Code is A01, the text reads "删除
    // A01 吗?"; an empty field name puts an empty string in place of %1.
    return m_deleteQuestion.arg(m_deleteField.isEmpty() ? QString() : m_store.FieldByName(m_deleteField)->AsString());
}

void TListFrm::DeleteCurrent()
{
    if (m_store.DataSet().IsEmpty())
        return;
    // The id is taken before the right check and the question, so the row deleted is the one that
    // was current when the user was asked; a deleteRight of -1 checks no right.
    const int id = m_store.CurrentId();
    if (m_description.deleteRight >= 0)
        CurrentOperator().CheckRight(m_description.deleteRight);
    if (!CanDeleteCurrent() || !MessageHandler()->Confirm(TMessageHandler::Kind::Question, DeleteQuestion()))
        return;
    if (!m_store.Delete(id))
        ShowInfo(DeleteFailedMessage());
}

QString TListFrm::DeleteFailedMessage() const
{
    return QStringLiteral("没有成功删除该记录, 它可能已被其他用户删除.");
}

void TListFrm::Print()
{
    if (!PrintHook()) {
        ShowNotAvailable(QStringLiteral("打印"));
        return;
    }
    // Edits still pending in the store and in the criteria are flushed first, so the report's data
    // sets carry them.
    m_store.FlushEdits();
    m_criteria.FlushEdits();
    // The default template shows the grid's columns.
    PrintHook()(m_description.reportGroup, PrintDataSets(), m_grid->Columns());
}

QList<TDataSet*> TListFrm::PrintDataSets()
{
    return {&m_store.Query(), &m_criteria.DataSet()};
}

bool TListFrm::ReadCurrentAgain()
{
    // Nothing to open on an empty list: an editor opened there would file a record for nobody.
    if (m_store.CurrentId() <= 0)
        return false;
    // Any id above zero is read again by key; false means the row is gone, which is reported
    // before returning false.
    if (!m_store.RefreshCurrentRow()) {
        ShowInfo(QStringLiteral("该记录已被其他用户删除"));
        return false;
    }
    return true;
}

void TListFrm::EditStoredCurrent()
{
    // EditCurrent runs only after a successful re-read, so the editor opens on the row as it is
    // stored now.
    if (ReadCurrentAgain())
        EditCurrent();
}
