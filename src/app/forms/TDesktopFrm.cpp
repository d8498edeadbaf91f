/*
 * Builds the desktop page: a toolbar, then a vertical splitter with a list view of shortcut icons
 * over a hint pane. Each shortcut is a caption, matched by text against the main window's
 * category-tagged actions. The shortcuts and each icon's position are stored per operator as
 * caption=x,y lines in the operator table's Menus column. LoadShortcuts rebuilds the view from
 * that column and SaveShortcuts writes the view back, so saving before a reload keeps icon moves
 * made since the last load.
 */
#include "app/forms/TDesktopFrm.h"

#include "app/forms/THintFra.h"
#include "app/forms/TPickMenuFrm.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TAppIcons.h"
#include "ui/forms/TqmListView.h"
#include "ui/forms/WindowLayout.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QRegularExpression>
#include <QSplitter>
#include <QSqlQuery>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The icon of an action: its own, else a tile with its first character.
QIcon IconOf(const QAction* action)
{
    if (!action->icon().isNull())
        return action->icon();
    static const QColor colours[] = {{0x2e, 0x75, 0xb6}, {0x38, 0x8e, 0x3c}, {0xc5, 0x7b, 0x19}, {0x8e, 0x44, 0xad}};
    const QString caption = action->text();
    // The caption's hash picks one of four colours, so a given caption keeps the same tile colour.
    return TAppIcons::Tile(caption.left(1), colours[qHash(caption) % 4]);
}

// "12,34" as a point; false for anything that is not two integers.
bool ParsePosition(const QString& text, QPoint& point)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okX = false;
    bool okY = false;
    // For example " 12, 34" gives (12,34) and true; "12" or "1,2,3" give false at once, and "a,3"
    // gives false after point has already been overwritten.
    point = QPoint(parts[0].trimmed().toInt(&okX), parts[1].trimmed().toInt(&okY));
    return okX && okY;
}

} // namespace

// m_loginId is taken once, from the operator logged in at construction; every read and write of
// Menus uses it.
TDesktopFrm::TDesktopFrm(QWidget* parent) : TBasicFrm(parent), m_loginId(CurrentOperator().LoginId)
{
    setObjectName(QStringLiteral("DesktopFrm"));
    setWindowTitle(QStringLiteral("桌面"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);

    m_toolBar = NewToolBar(this, Qt::ToolButtonTextOnly);
    layout->addWidget(m_toolBar);
    // Each tool action gets an object name so that ToolAction and UpdateButtons can find it later;
    // its button is kept at least 55x35.
    const auto tool = [this](const char* name, const QString& caption, auto handler) {
        QAction* a = m_toolBar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        ConnectGuarded(a, &QAction::triggered, this, handler);
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(a)))
            button->setMinimumSize(55, 35);
        return a;
    };
    QAction* add = tool("AddAction1", QStringLiteral("添加"), [this] { PickShortcuts(); });
    QAction* open = tool("OpenAction1", QStringLiteral("打开"), [this] { OpenSelected(); });
    QAction* remove = tool("DeleteAction1", QStringLiteral("删除"), [this] { DeleteSelected(); });
    m_toolBar->addSeparator();
    QAction* tops = tool("AlignTopAction1", QStringLiteral("顶对齐"), [this] { m_view->AlignTops(); });
    QAction* lefts = tool("AlignLeftAction1", QStringLiteral("左对齐"), [this] { m_view->AlignLefts(); });
    m_toolBar->addSeparator();
    QAction* rows = tool("ArrangeRowsAction1", QStringLiteral("向上排"), [this] { m_view->ArrangeInRows(); });
    QAction* columns = tool("ArrangeColumnsAction1", QStringLiteral("向左排"), [this] { m_view->ArrangeInColumns(); });
    m_toolBar->addSeparator();
    // Exit closes the top-level window that holds the desktop, not just this widget.
    tool("ExitAction1", QStringLiteral("  退出  "), [this] {
        if (QWidget* top = window())
            top->close();
    });

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    layout->addWidget(m_splitter, 1);
    m_view = new TqmListView(m_splitter);
    m_view->setObjectName(QStringLiteral("ListView1"));
    m_view->setIconSize(QSize(48, 48));
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSpacing(20);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto separator = [this] {
        auto* s = new QAction(m_view);
        s->setSeparator(true);
        return s;
    };
    auto* pick = new QAction(QStringLiteral("设置我的桌面"), m_view);
    ConnectGuarded(pick, &QAction::triggered, this, [this] { PickShortcuts(); });
    // The context menu reuses the toolbar actions, so the enabled states set by UpdateButtons
    // apply there too.
    m_view->addActions(
        {open, separator(), pick, separator(), rows, columns, separator(), lefts, tops, separator(), remove});
    m_hints = new THintFra(m_splitter);
    // Extra height goes to the icon list, while the hint pane keeps its own size.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    ConnectGuarded(m_view, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    ConnectGuarded(m_view, &QListWidget::itemDoubleClicked, this, [this] { OpenSelected(); });

    auto* edit = new QMenu(QStringLiteral("编辑(&E)"), this);
    edit->addActions({add, open, remove, tops, lefts});
    auto* view = new QMenu(QStringLiteral("视图(&V)"), this);
    QAction* toolBar = view->addAction(QStringLiteral("工具栏"));
    toolBar->setCheckable(true);
    toolBar->setChecked(true);
    connect(toolBar, &QAction::toggled, m_toolBar, &QWidget::setVisible);
    QMenu* arrange = view->addMenu(QStringLiteral("排列图标"));
    arrange->addActions({rows, columns});
    QAction* refresh = view->addAction(QStringLiteral("刷新"));
    refresh->setObjectName(QStringLiteral("RefreshAction1"));
    ConnectGuarded(refresh, &QAction::triggered, this, [this] { RefreshShortcuts(); });
    // The Edit and View menus are only kept in m_menus; nothing here adds them to a menu bar.
    m_menus = {edit, view};

    // Loading comes before UpdateButtons, so the actions start with the states for a fresh list
    // with nothing selected.
    LoadShortcuts(true);
    UpdateButtons();
    Activate();
}

TDesktopFrm::~TDesktopFrm() = default;

QAction* TDesktopFrm::ToolAction(const QString& objectName) const
{
    for (QAction* a : m_toolBar->actions())
        if (a->objectName() == objectName)
            return a;
    // nullptr when no tool action has that name; UpdateButtons relies on the four names created in
    // the constructor.
    return nullptr;
}

QList<QAction*> TDesktopFrm::MainActions(const QWidget* anyWindow)
{
    QList<QAction*> actions;
    const QWidget* top = nullptr;
    // The window holding the module area is preferred, and anyWindow's window is the fallback;
    // with neither, the list is empty.
    if (TNavHost* host = NavHost(); host && host->ModuleArea())
        top = host->ModuleArea()->window();
    if (!top && anyWindow)
        top = anyWindow->window();
    if (!top)
        return actions;
    // Only direct children that carry a category property count, so no other action can become a
    // shortcut.
    for (QAction* a : top->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (a->property("category").isValid())
            actions << a;
    return actions;
}

QStringList TDesktopFrm::ReadMenus(const QString& loginId)
{
    QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select Menus from operator where LoginId=:LoginId"),
                                          {DBParam(QStringLiteral("LoginId"), loginId)});
    if (!q.next())
        return {};
    // Lines may end in LF or CRLF and empty lines are dropped; a missing operator row gives an
    // empty list.
    QStringList lines = q.value(0).toString().split(QRegularExpression(QStringLiteral("\r?\n")));
    lines.removeAll(QString());
    return lines;
}

void TDesktopFrm::WriteMenus(const QString& loginId, const QStringList& lines)
{
    // The lines are joined with CRLF, which ReadMenus splits again.
    AppDatabase().ExecCommand(QStringLiteral("update operator set Menus=:Menus where LoginId=:LoginId"),
                              {DBParam(QStringLiteral("Menus"), lines.join(QStringLiteral("\r\n"))),
                               DBParam(QStringLiteral("LoginId"), loginId)});
}

QAction* TDesktopFrm::ActionOf(const QString& caption) const
{
    for (QAction* a : MainActions(this))
        if (a->text() == caption)
            return a;
    return nullptr;
}

void TDesktopFrm::LoadShortcuts(bool withPositions)
{
    m_view->clear();
    for (const QString& line : ReadMenus(m_loginId)) {
        // The last "=" separates the caption from the position, so "A=B=10,20" gives caption
        // "A=B"; a line without "=" is taken whole as the caption and has no position.
        const qsizetype at = line.lastIndexOf(QLatin1Char('='));
        const QString caption = at < 0 ? line : line.left(at);
        QAction* action = ActionOf(caption);
        // A caption with no matching action is skipped, and because SaveShortcuts writes only what
        // the view holds, the next save drops it from Menus.
        if (!action)
            continue;
        auto* item = new QListWidgetItem(IconOf(action), caption, m_view);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        // A position of (0,0) is also treated as missing, and every position is ignored when
        // withPositions is false.
        QPoint position;
        // A place that is not two integers keeps the view's own place.
        if (withPositions && at >= 0 && ParsePosition(line.mid(at + 1), position) && position != QPoint(0, 0))
            m_view->SetIconPosition(m_view->row(item), position);
    }
}

void TDesktopFrm::SaveShortcuts()
{
    QStringList lines;
    // Each icon's current top-left corner is written, so the stored list becomes exactly the
    // view's items, in row order.
    for (int r = 0; r < m_view->count(); ++r) {
        const QRect rect = m_view->IconRect(r);
        lines << QStringLiteral("%1=%2,%3").arg(m_view->item(r)->text()).arg(rect.left()).arg(rect.top());
    }
    WriteMenus(m_loginId, lines);
}

void TDesktopFrm::OpenSelected()
{
    const QList<QListWidgetItem*> selected = m_view->selectedItems();
    // Opening needs exactly one selected icon, matching when OpenAction1 is enabled.
    if (selected.size() != 1)
        return;
    QAction* action = ActionOf(selected.first()->text());
    if (!action) {
        ShowInfo(QStringLiteral("没有找到该功能, 请删除该快捷方式."));
        return;
    }
    action->trigger();
}

void TDesktopFrm::PickShortcuts()
{
    // Saving first keeps icon moves made since the last load, which the reload after an accepted
    // pick would otherwise lose.
    SaveShortcuts();
    TPickMenuFrm picker(m_loginId, MainActions(this), this);
    if (picker.exec() == QDialog::Accepted)
        LoadShortcuts(true);
}

void TDesktopFrm::DeleteSelected()
{
    // Items are removed from the view only; Menus changes at the next save, on refresh, pick or
    // close.
    qDeleteAll(m_view->selectedItems());
    UpdateButtons();
}

void TDesktopFrm::RefreshShortcuts()
{
    SaveShortcuts();
    LoadShortcuts(true);
}

void TDesktopFrm::Activate()
{
    m_hints->RefreshAndShow();
}

void TDesktopFrm::UpdateButtons()
{
    // With two icons selected, for example, Open is disabled while Delete and both align actions
    // are enabled, since aligning needs at least two icons.
    const int selected = int(m_view->selectedItems().size());
    ToolAction(QStringLiteral("OpenAction1"))->setEnabled(selected == 1);
    ToolAction(QStringLiteral("DeleteAction1"))->setEnabled(selected >= 1);
    ToolAction(QStringLiteral("AlignTopAction1"))->setEnabled(selected > 1);
    ToolAction(QStringLiteral("AlignLeftAction1"))->setEnabled(selected > 1);
}

void TDesktopFrm::showEvent(QShowEvent* event)
{
    TBasicFrm::showEvent(event);
    // The reminders are counted again every time the desktop becomes the active window.
    m_hints->FollowActivation(this);
}

void TDesktopFrm::closeEvent(QCloseEvent* event)
{
    // A failing save is shown; the window closes all the same.
    Guarded([this] { SaveShortcuts(); });
    TBasicFrm::closeEvent(event);
}
