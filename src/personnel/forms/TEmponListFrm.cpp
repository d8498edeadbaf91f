/*
 * Provides TEmponList_Frm, the shared base of the on-job register and the birthday reminder. It
 * owns a TEmponSet and a TFinderFra, and the finder's search reopens the set with its criteria.
 * The base builds the toolbar, the menus and the grid popup around the 人事 workflows, and each
 * workflow rereads the current row before opening its window. Editors opened here receive the
 * list's store operations, so their saves show in the list. TEmponListFrm calls Start at once,
 * while TBirthdayHintListFrm only attaches the store and loads the grid layout.
 */
#include "personnel/forms/TEmponListFrm.h"

#include "data/TMessages.h"
#include "data/TQmError.h"
#include "personnel/TEmployeeFields.h"
#include "personnel/TEmponSet.h"
#include "personnel/TEmponWhere.h"
#include "personnel/forms/TDimissionAddFrm.h"
#include "personnel/forms/TEmployeeImporterFrm.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "personnel/forms/TFinderFra.h"
#include "personnel/forms/TPostmoveAddFrm.h"
#include "personnel/forms/TPostmoveListFrm.h"
#include "personnel/forms/TStatisticianFrm.h"
#include "personnel/forms/TVacationAddFrm.h"
#include "personnel/forms/TVacationListFrm.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmGridcx.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

// Creates a fresh store and finder and delegates to the full constructor.
TEmponList_Frm::TEmponList_Frm(const QString& caption, const QString& objectName, QWidget* parent)
    : TEmponList_Frm(caption, objectName, std::make_unique<TEmponSet>(), new TFinderFra, parent)
{
}

TEmponList_Frm::~TEmponList_Frm() = default;

TEmponList_Frm::TEmponList_Frm(const QString& caption, const QString& objectName, std::unique_ptr<TEmponSet> set,
                               TFinderFra* finder, QWidget* parent)
    : TPersonRegisterFrm({caption, objectName, 13, 1}, *set, finder->Criteria(), finder, parent), m_set(std::move(set)),
      m_finder(finder)
{
    // The finder's search simply reopens the set with the finder's own criteria.
    m_finder->OnSearch = [this](TEmponWhere& criteria) { Search(criteria); };
    Grid()->SetLeadingColumns(TEmployeeFields::RegisterColumnsWithNamedFields(), true);
    BuildActions();
}

void TEmponList_Frm::BuildActions()
{
    QToolBar* bar = ToolBar();
    QAction* open = ToolAction(QStringLiteral("EditAction1"));
    open->setText(QStringLiteral("打开"));
    QAction* remove = ToolAction(QStringLiteral("DeleteAction1"));

    // 人事: the personnel workflows of the current employee.
    auto* personnel = new QMenu(this);
    QList<QAction*> workflows;
    struct Workflow
    {
        QString text;
        const char* name;
        std::function<void(const REmployee&, const REmpjoin&)> open;
    };
    // The order 调职, 休假, 离职 fixes the indices 0, 1 and 2 that the menus below use.
    const Workflow steps[] = {
        {QStringLiteral("调职"), "PostMoveAction1",
         [](const REmployee& e, const REmpjoin& j) { TPostmoveAddFrm::OpenFor(e, j); }},
        {QStringLiteral("休假"), "VacationAction1",
         [](const REmployee& e, const REmpjoin& j) { TVacationAddFrm::OpenFor(e, j); }},
        {QStringLiteral("离职"), "DimissionAction1",
         [](const REmployee& e, const REmpjoin& j) { TDimissionAddFrm::OpenFor(e, j); }},
    };
    for (const Workflow& step : steps) {
        // The separator goes before 离职, the third entry, once two actions have been collected.
        if (workflows.size() == 2)
            personnel->addSeparator();
        QAction* action = personnel->addAction(step.text);
        action->setObjectName(QLatin1String(step.name));
        // ConnectGuarded returns the action, which is collected into workflows.
        workflows << ConnectGuarded(action, &QAction::triggered, this, [this, openWindow = step.open] {
            // The current row is reread first; if that fails, no window opens.
            if (!ReadCurrentAgain())
                return;
            REmployee e;
            REmpjoin j;
            REmpimgs i;
            m_set->ReadRecords(e, j, i);
            openWindow(e, j);
        });
    }
    auto* personnelAction = new QAction(QStringLiteral("人事"), this);
    personnelAction->setObjectName(QStringLiteral("PersonnelAction1"));
    personnelAction->setMenu(personnel);
    bar->insertAction(remove, personnelAction);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(personnelAction)))
        button->setPopupMode(QToolButton::InstantPopup);
    auto* sort = new QAction(QStringLiteral("排序"), this);
    sort->setObjectName(QStringLiteral("SortAction1"));
    // 排序 forwards to the grid's own sort action and sits before 刷新 on the toolbar.
    connect(sort, &QAction::triggered, Grid()->ActionSort(), &QAction::trigger);
    bar->insertAction(ToolAction(QStringLiteral("RefreshAction1")), sort);

    // Menus: 编辑, the view menu of the list, 查询 and 统计.
    QList<QMenu*> base = TListFrm::WindowMenus();
    auto* edit = new QMenu(QStringLiteral("编辑(&E)"), this);
    edit->addAction(ToolAction(QStringLiteral("NewAction1")));
    QAction* import = edit->addAction(QStringLiteral("从Excel导入..."));
    import->setObjectName(QStringLiteral("ImportAction1"));
    ConnectGuarded(import, &QAction::triggered, this, [this] {
        // Right 9 is checked before the wizard opens. The list is refreshed only when the wizard
        // is accepted.
        CurrentOperator().CheckRight(9);
        TEmployeeImporterFrm wizard(this);
        if (wizard.exec() == QDialog::Accepted)
            Refresh();
    });
    edit->addSeparator();
    edit->addAction(open);
    edit->addSeparator();
    // The edit menu lists 休假, 调职, 离职 in that order. value() yields null for a missing index.
    edit->addAction(workflows.value(1));
    edit->addAction(workflows.value(0));
    edit->addAction(workflows.value(2));
    edit->addSeparator();
    edit->addAction(remove);
    auto* query = new QMenu(QStringLiteral("查询(&I)"), this);
    QAction* moves = ConnectGuarded(query->addAction(QStringLiteral("调职记录")), &QAction::triggered, this, [this] {
        // Opens only when there is a current employee with an id above 0.
        if (const int id = m_set->CurrentId(); id > 0)
            TPostmoveListFrm::ShowForEmployee(id)->RegisterNavWindow();
    });
    moves->setObjectName(QStringLiteral("PostmoveListAction1"));
    QAction* vacations =
        ConnectGuarded(query->addAction(QStringLiteral("休假记录")), &QAction::triggered, this, [this] {
            if (const int id = m_set->CurrentId(); id > 0)
                TVacationListFrm::ShowForEmployee(id)->RegisterNavWindow();
        });
    vacations->setObjectName(QStringLiteral("VacationListAction1"));
    auto* statistics = new QMenu(QStringLiteral("统计(&J)"), this);
    QAction* count = ConnectGuarded(statistics->addAction(QStringLiteral("统计")), &QAction::triggered, this, [this] {
        auto* window = new TStatisticianFrm;
        TBasicFrm::OpenModuleWindow(window);
        // The statistician follows this window and is bound to this list's store.
        window->FollowOwner(this);
        window->RegisterNavWindow();
        window->BindSource(m_set.get());
    });
    count->setObjectName(QStringLiteral("StatisticsAction1"));
    m_windowMenus = {edit, base.value(1), query, statistics};

    // The grid's popup menu of this list: 打开, the 人事 workflows, 刷新, the grid's own items, 删除.
    TqmPopupMenu* popup = Grid()->PopupMenuQm();
    // The grid's default items are cleared so the popup can be rebuilt in this list's order.
    popup->ClearItems();
    popup->AddActionItem(open);
    popup->InsertSeparator();
    QMenu* personnelItems = popup->addMenu(QStringLiteral("人事"));
    personnelItems->addAction(workflows.value(1));
    personnelItems->addAction(workflows.value(0));
    personnelItems->addAction(workflows.value(2));
    popup->InsertSeparator();
    popup->AddActionItem(ToolAction(QStringLiteral("RefreshAction1")));
    popup->AddActionItem(Grid()->ActionSort());
    popup->InsertSeparator();
    popup->AddActionItem(Grid()->ActionColVisible());
    popup->AddActionItem(Grid()->ActionTableStyleSave());
    popup->InsertSeparator();
    popup->AddActionItem(Grid()->ActionExport2Excel());
    popup->AddActionItem(Grid()->ActionExport2Html());
    popup->InsertSeparator();
    popup->AddActionItem(remove);
}

void TEmponList_Frm::Search(TEmponWhere& criteria)
{
    m_set->OpenWhere(&criteria);
}

TEmponEditFrm* TEmponList_Frm::CreateEditor()
{
    // The editor receives this list's store and window, so it saves, steps and deletes through
    // them.
    auto* editor = new TEmponEditFrm(TEmponEditFrm::OperationsOf(*m_set, this));
    TBasicFrm::OpenModuleWindow(editor);
    editor->RegisterNavWindow();
    return editor;
}

TEmponEditFrm* TEmponList_Frm::OpenCurrent()
{
    // On an inactive or empty set, no editor is created and null is returned.
    if (!m_set->DataSet().Active() || m_set->DataSet().IsEmpty())
        return nullptr;
    REmployee e;
    REmpjoin j;
    REmpimgs i;
    m_set->ReadRecords(e, j, i);
    TEmponEditFrm* editor = CreateEditor();
    // The records are loaded after the window has been opened and registered.
    editor->LoadRecords(e, j, i);
    return editor;
}

TEmponEditFrm* TEmponList_Frm::OpenNew()
{
    TEmponEditFrm* editor = CreateEditor();
    // The editor is switched to a blank profile straight after it opens.
    editor->NewRecord();
    return editor;
}

TEmponListFrm::TEmponListFrm(QWidget* parent)
    : TEmponList_Frm(QStringLiteral("在职库"), QStringLiteral("EmponListFrm"), parent)
{
    Start();
}

TBirthdayHintListFrm::TBirthdayHintListFrm(QWidget* parent)
    : TEmponList_Frm(QStringLiteral("生日提醒"), QStringLiteral("BirthdayHintListFrm"), parent)
{
    // No first search: the list waits for the reminder's criteria.
    AttachStore();
    // The grid layout is loaded under Guarded, using the same 13 the base was constructed with.
    Guarded([this] { Grid()->LoadLayout(13); });
}
