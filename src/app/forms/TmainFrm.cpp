/*
 * Assembles the main window. The constructor builds the layout, then the named actions, then the
 * menus, which look those actions up by object name, then the navigation list, whose entries also
 * look actions up; that order must hold. Child windows live in a QMdiArea. Activating one merges
 * its own menus into the menu bar and marks its navigation entry, and the 窗口 menu is refreshed
 * from the open children each time it is about to show. Login and closeEvent go through
 * CloseChildWindows, which closes the most recently created window first and stops at the first
 * one that refuses; Relogin settles the windows before logging in again. Steps registered with
 * AddExitStep run only after the window has agreed to close, before the database is marked
 * disconnected.
 */
#include "app/forms/TmainFrm.h"

#include "app/forms/HistoryOpeners.h"
#include "app/forms/TDesktopFrm.h"
#include "app/forms/THintFra.h"
#include "contracts/forms/TContractAddFrm.h"
#include "contracts/forms/TEmpCertificateFra.h"
#include "hr/forms/TEmpjoinEditFrm.h"
#include "hr/forms/TFreemanPickFrm.h"
#include "hr/forms/TZpapplyListFrm.h"

#include "personnel/forms/TDimissionAddFrm.h"
#include "personnel/forms/TDisbackAddFrm.h"
#include "personnel/forms/TDismanpickerFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "personnel/forms/TEmpoffAddFrm.h"
#include "personnel/forms/TEmpoffListFrm.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "personnel/forms/TEmponListFrm.h"
#include "personnel/forms/TPostmoveAddFrm.h"
#include "personnel/forms/TVacationAddFrm.h"
#include "ui/forms/ConnectGuarded.h"

#include "app/TDBConfiger.h"
#include "app/TLink.h"
#include "app/TLinkSet.h"
#include "app/TProductInfo.h"
#include "app/TStartupData.h"
#include "app/forms/TChangeLogFrm.h"
#include "app/forms/TCompanyInfoFrm.h"
#include "app/forms/TFeedbackFrm.h"
#include "app/forms/TLoginFrm.h"
#include "app/forms/TOperatorsFrm.h"
#include "app/forms/TPasswordChangerFrm.h"
#include "app/forms/TTipsFrm.h"
#include "app/forms/TToolsFrm.h"
#include "app/forms/TaboutFrm.h"
#include "app/forms/TgzDeskFrm.h"
#include "calendar/LunarCalendar.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TextUtils.h"
#include "maintenance/forms/TClearDataFrm.h"
#include "maintenance/forms/TFrmBackup.h"
#include "payroll/forms/TgzAccountableEmpFrm.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "security/TOperator.h"
#include "settings/TCompany.h"
#include "ui/forms/TAppIcons.h"
#include "ui/forms/TBasicFrm.h"
#include "ui/forms/TOptionEditorFrm.h"
#include "ui/forms/TaFrm.h"
#include "ui/forms/TqmListboxNav.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <vector>

namespace {

// A function-local static, created on first use. Steps are only ever appended and run in
// registration order by closeEvent.
std::vector<std::function<void()>>& ExitSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

// The first of the programs found on this desktop.
QString FindProgram(const QStringList& candidates)
{
    // Candidates are tried in order; the first one found in the executable search path wins, and
    // an empty string means none was found.
    for (const QString& name : candidates) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

// The on-job picker; the chosen employee is handed on once the picker has closed.
void PickEmployeeThen(QWidget* parent, const std::function<void(const REmployee&, const REmpjoin&)>& then)
{
    // A cancelled picker calls nothing.
    if (const auto picked = PickedEmployee(parent))
        then(picked->first, picked->second);
}

// The home desk and the shortcut desktop, which 全部关闭 leaves open.
bool SparedByCloseAll(QWidget* window)
{
    // Tested on the sub-window's widget. A null widget matches neither type, so it is closed like
    // any other window.
    return dynamic_cast<TDesktopFrm*>(window) || dynamic_cast<TgzDeskFrm*>(window);
}

QPixmap ProgramPicture(const QString& name)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    // A missing file gives a null pixmap, leaving that title label empty.
    return QFileInfo::exists(path) ? QPixmap(path) : QPixmap();
}

} // namespace

void TmainFrm::AddExitStep(std::function<void()> step)
{
    ExitSteps().push_back(std::move(step));
}

TmainFrm::TmainFrm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainFrm"));
    resize(800, 600);
    BuildLayout();
    BuildActions();
    // These hooks are stored statically on TEmponEditFrm and must be set before any employee
    // editor opens.
    TEmponEditFrm::SetPayHistoryOpener(
        [](int empId, const QString& name) { TgzAccountableEmpFrm::OpenForEmployee(empId, name); });
    TEmponEditFrm::SetCertificatePageMaker([](QWidget* parent) { return new TEmpCertificateFra(parent); });
    InstallHistoryOpeners();
    BuildMenus();
    FillNavigation();
    // Registers this window as the navigation host. The destructor clears it only if it is still
    // this window.
    SetNavHost(this);
    UpdateCaption();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Same 800-pixel threshold as the desk's small-screen test: the title strip is shown only on
    // wider screens.
    m_titlePanel->setVisible(screen && screen->geometry().width() > 800);
}

TmainFrm::~TmainFrm()
{
    if (NavHost() == this)
        SetNavHost(nullptr);
    // Windows still open are destroyed with the area after this body, when the menus they would
    // activate are gone already.
    if (m_mdi)
        disconnect(m_mdi, nullptr, this, nullptr);
}

void TmainFrm::BuildLayout()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_titlePanel = new QWidget(central);
    m_titlePanel->setObjectName(QStringLiteral("TitlePanel1"));
    m_titlePanel->setFixedHeight(40);
    m_titlePanel->setAutoFillBackground(true);
    // The selector uses the object name, so the white background does not spread to the labels
    // inside.
    m_titlePanel->setStyleSheet(QStringLiteral("#TitlePanel1 { background: white; }"));
    auto* title = new QHBoxLayout(m_titlePanel);
    title->setContentsMargins(0, 0, 8, 0);
    auto* left = new QLabel(m_titlePanel);
    left->setObjectName(QStringLiteral("Image1"));
    left->setPixmap(ProgramPicture(QStringLiteral("title.jpg")));
    title->addWidget(left);
    title->addStretch(1);
    m_dateLine = new QLabel(m_titlePanel);
    m_dateLine->setObjectName(QStringLiteral("lblCndate1"));
    m_dateLine->setStyleSheet(QStringLiteral("color: grey;"));
    m_dateLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_dateLine->setTextFormat(Qt::PlainText); // names the operator
    title->addWidget(m_dateLine);
    auto* right = new QLabel(m_titlePanel);
    right->setObjectName(QStringLiteral("Image2"));
    right->setPixmap(ProgramPicture(QStringLiteral("title-right.jpg")));
    title->addWidget(right);
    // The strip gives way on a narrow window (its pictures and date line are cut) instead of
    // holding the main window as wide as all three together.
    for (QLabel* part : {left, m_dateLine, right})
        part->setMinimumWidth(1);
    layout->addWidget(m_titlePanel);

    auto* splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    m_navPanel = new QWidget(splitter);
    m_navPanel->setObjectName(QStringLiteral("NavPanel1"));
    auto* navLayout = new QVBoxLayout(m_navPanel);
    navLayout->setContentsMargins(0, 0, 0, 0);
    m_nav = new TqmListboxNav(m_navPanel);
    m_nav->setObjectName(QStringLiteral("ListBox1"));
    m_nav->SetItemHeight(32);
    navLayout->addWidget(m_nav);
    m_mdi = new QMdiArea(splitter);
    // The area's name is fixed; other code can find it by "MdiArea1".
    m_mdi->setObjectName(QStringLiteral("MdiArea1"));
    // With scroll bars the area scrolls to child windows larger than itself; without them
    // its minimum size would grow to theirs and tiling would widen the main window.
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setBackground(QColor(0x80, 0x80, 0x80));
    splitter->addWidget(m_navPanel);
    splitter->addWidget(m_mdi);
    // Extra width goes to the MDI area. The initial 121 + 679 add up to the 800 from resize().
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({121, 679});
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // Four permanent panels. Width 0 means stretchable with factor 1; the others are fixed.
    // m_panels[0] holds the read-only notice, [1] the login and [3] the database; [2] is not
    // filled here.
    for (int width : {0, 50, 50, 200}) {
        auto* panel = new QLabel(statusBar());
        panel->setTextFormat(Qt::PlainText); // operator, company and database names
        if (width > 0)
            panel->setFixedWidth(width);
        statusBar()->addPermanentWidget(panel, width == 0 ? 1 : 0);
        m_panels << panel;
    }
    m_panels[0]->setObjectName(QStringLiteral("StatusNotice1"));
    // The database in use: an embedded database's file, else the server and the database;
    // shortened in the middle to fit, whole in the tip.
    const QString database = AppDatabase().IsConnected() ? TaboutFrm::DatabaseText() : QString();
    m_panels[3]->setObjectName(QStringLiteral("StatusDatabase1"));
    // Elided to the panel's fixed 200 pixels once, at build time; the tooltip keeps the full text.
    m_panels[3]->setText(m_panels[3]->fontMetrics().elidedText(database, Qt::ElideMiddle, m_panels[3]->width()));
    m_panels[3]->setToolTip(database);
    // The merged menus change first, then the navigation list follows the window now in front. A
    // null `active` (no window in front) only clears the merged menus.
    ConnectGuarded(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        UpdateMergedMenus();
        // The navigation list marks the entry of the window in front.
        if (active && active->widget())
            SelectNavEntryFor(active->widget());
    });
}

QAction* TmainFrm::AddAction(const char* name, const QString& category, const QString& caption,
                             const std::function<void()>& handler)
{
    // Parented to the main window so that FindAction's findChild can reach it. The "category"
    // property groups it as 文件, 人事, 查询 or 工具.
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setProperty("category", category);
    // An empty handler leaves the action unconnected. Action20 and Action21 are created that way,
    // so triggering them does nothing.
    if (handler)
        ConnectGuarded(action, &QAction::triggered, this, handler);
    return action;
}

// Returns null when the name is unknown, and the callers below use the result without checking, so
// every name they pass must be created in BuildActions.
QAction* TmainFrm::FindAction(const QString& objectName) const
{
    return findChild<QAction*>(objectName);
}

void TmainFrm::BuildActions()
{
    const QString file = QStringLiteral("文件");
    const QString people = QStringLiteral("人事");
    const QString query = QStringLiteral("查询");
    const QString tools = QStringLiteral("工具");
    AddAction("Action1", file, QStringLiteral("公司信息"), [this] {
        CurrentOperator().CheckRight(10000);
        TCompanyInfoFrm::EditProfile(CompanyProfile(), false, this);
    });
    AddAction("Action2", file, QStringLiteral("操作员及权限"), [this] {
        CurrentOperator().CheckRight(100001);
        TOperatorsFrm dialog(this);
        dialog.exec();
    });
    AddAction("Action3", file, QStringLiteral("部门设置"), [this] {
        CurrentOperator().CheckRight(11);
        PickDepartment(QString(), {}, this);
    });
    AddAction("Action4", file, QStringLiteral("选项设置"), [this] {
        ShowOptions({QStringLiteral("picklist"), QStringLiteral("fields"), QStringLiteral("contract"),
                     QStringLiteral("appraisal"), QStringLiteral("certificate")},
                    this);
    });
    AddAction("Action5", file, QStringLiteral("备份与恢复"), [this] {
        CurrentOperator().CheckRight(10005);
        TFrmBackup dialog(this);
        // The backup dialog gets a callback that closes all child windows; it reports false when a
        // window refuses to close.
        dialog.SetBeforeReplace([this] { return CloseChildWindows(); });
        dialog.exec();
    });
    AddAction("Action6", file, QStringLiteral("更改密码"), [this] { TPasswordChangerFrm::ChangePassword(this); });
    AddAction("Action7", file, QStringLiteral("重新登陆"), [this] { Relogin(); });
    AddAction("Action8", file, QStringLiteral("退出系统"), [this] { close(); });
    AddAction("Action9", people, QStringLiteral("入职"), [this] {
        PickApplicant(
            -1,
            [](const RZpapply& applicant) {
                // The pick callback opens the join editor and reports Accepted to the picker.
                TEmpjoinEditFrm::OpenNew(applicant);
                return int(QDialog::Accepted);
            },
            this);
    });
    AddAction("Action10", people, QStringLiteral("调动"), [this] {
        CurrentOperator().CheckRight(13);
        PickEmployeeThen(this, [](const REmployee& e, const REmpjoin& j) { TPostmoveAddFrm::OpenFor(e, j); });
    });
    AddAction("Action11", people, QStringLiteral("休假"), [this] {
        PickEmployeeThen(this, [](const REmployee& e, const REmpjoin& j) { TVacationAddFrm::OpenFor(e, j); });
    });
    AddAction("Action12", people, QStringLiteral("离职"), [this] {
        CurrentOperator().CheckRight(22);
        PickEmployeeThen(this, [](const REmployee& e, const REmpjoin& j) { TDimissionAddFrm::OpenFor(e, j); });
    });
    AddAction("Action13", people, QStringLiteral("复职"), [this] {
        if (const auto picked = PickedDepartedEmployee(this))
            std::apply(TDisbackAddFrm::OpenFor, *picked);
    });
    AddAction("Action22", people, QStringLiteral("签订合同"), [this] {
        PickEmployeeThen(this, [](const REmployee& e, const REmpjoin& j) { TContractAddFrm::OpenFor(e, j); });
    });
    // Hidden from menus, but the navigation list's desk entry uses it for its caption.
    QAction* desk = AddAction("DesktopAction1", query, QStringLiteral("桌面"), [] { ShowModuleWindow<TgzDeskFrm>(); });
    desk->setVisible(false);
    AddAction("ZpapplyListAction1", query, QStringLiteral("应聘库"), [] { ShowModuleWindow<TZpapplyListFrm>(); });
    AddAction("EmponListAction1", query, QStringLiteral("在职库"), [] { ShowModuleWindow<TEmponListFrm>(); });
    AddAction("EmpoffListAction1", query, QStringLiteral("离职库"), [] { ShowModuleWindow<TEmpoffListFrm>(); });
    // A new editor on each click, positioned with ShowNext after it has been opened and
    // registered.
    AddAction("Action14", query, QStringLiteral("在职档案"), [] {
        // An empty editor stepping to the first employee on the job.
        auto* editor = new TEmponEditFrm();
        TBasicFrm::OpenModuleWindow(editor);
        editor->RegisterNavWindow();
        editor->ShowNext();
    });
    AddAction("Action15", query, QStringLiteral("离职档案"), [] { TEmpoffAddFrm::OpenFirst(); });
    AddAction("Action35", query, QStringLiteral("工资管理"), [] { ShowModuleWindow<TDesktopFrm>(); });
    AddAction("Action20", tools, QStringLiteral("记事本"), {});
    AddAction("Action21", tools, QStringLiteral("计算器"), {});
}

void TmainFrm::BuildMenus()
{
    // A shorthand for looking up actions by object name; the names must match those in
    // BuildActions.
    auto a = [this](const char* name) { return FindAction(QLatin1String(name)); };
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("FileMenu1"));
    file->addActions({a("Action1"), a("Action2")});
    file->addSeparator();
    file->addActions({a("Action3"), a("Action4")});
    file->addSeparator();
    // Built here rather than in BuildActions, so FindAction can still find it through its object
    // name.
    QAction* clear = file->addAction(QStringLiteral("初始化数据..."));
    clear->setObjectName(QStringLiteral("ClearDataItem1"));
    ConnectGuarded(clear, &QAction::triggered, this, [this] {
        CurrentOperator().CheckRight(0);
        TClearDataFrm dialog(this);
        dialog.SetBeforeReplace([this] { return CloseChildWindows(); });
        dialog.exec();
    });
    file->addAction(a("Action5"));
    file->addSeparator();
    file->addActions({a("Action6"), a("Action7")});
    file->addSeparator();
    file->addAction(a("Action8"));
    // The desk's 人事 and 工资 stay in the menu bar whatever window is in front.
    for (QMenu* menu : TgzDeskFrm::MakeModuleMenus(this))
        menuBar()->addMenu(menu);

    m_toolsMenu = menuBar()->addMenu(QStringLiteral("工具(&T)"));
    m_toolsMenu->setObjectName(QStringLiteral("ToolsMenu1"));
    // An item that starts the first of the desktop's programs found, or says none was.
    auto programItem = [this](const QString& caption, const char* name, const QStringList& programs,
                              const QString& missing) {
        QAction* item = m_toolsMenu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        ConnectGuarded(item, &QAction::triggered, this, [programs, missing] {
            const QString program = FindProgram(programs);
            if (program.isEmpty() || !QProcess::startDetached(program, {}))
                ShowInfo(missing);
        });
    };
    programItem(QStringLiteral("记事本"), "NotepadItem1",
                {QStringLiteral("gnome-text-editor"), QStringLiteral("gedit"), QStringLiteral("mousepad"),
                 QStringLiteral("kate"), QStringLiteral("kwrite"), QStringLiteral("xed"), QStringLiteral("pluma"),
                 QStringLiteral("leafpad"), QStringLiteral("featherpad")},
                QStringLiteral("没有找到文本编辑器."));
    programItem(QStringLiteral("计算器"), "CalculatorItem1",
                {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                 QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")},
                QStringLiteral("没有找到计算器."));
    // Together with 记事本, 计算器, 配置... and 操作日志 this makes six fixed items. RebuildToolsMenu keeps
    // exactly the first six, so adding or removing a fixed item here requires changing that count.
    m_toolsMenu->addSeparator();
    QAction* links = m_toolsMenu->addAction(QStringLiteral("配置..."));
    links->setObjectName(QStringLiteral("ToolsConfigItem1"));
    ConnectGuarded(links, &QAction::triggered, this, [this] {
        CurrentOperator().CheckRight(10007);
        {
            // Scoped so the dialog is destroyed before RebuildToolsMenu reads the stored links
            // again.
            TToolsFrm dialog(this);
            dialog.exec();
        }
        RebuildToolsMenu();
    });
    QAction* changeLog = m_toolsMenu->addAction(QStringLiteral("操作日志"));
    changeLog->setObjectName(QStringLiteral("ChangeLogItem1"));
    ConnectGuarded(changeLog, &QAction::triggered, this, [] {
        CurrentOperator().CheckRight(10009);
        ShowModuleWindow<TChangeLogFrm>();
    });
    m_toolsMenu->addSeparator();

    m_windowMenu = menuBar()->addMenu(QStringLiteral("窗口(&W)"));
    m_windowMenu->setObjectName(QStringLiteral("WindowMenu1"));
    // Items are appended to m_windowFixedItems in call order. SyncWindowMenu indexes 0, 1 and 2 as
    // title, navigation and status bar, so these three calls must keep their order.
    auto toggle = [this](const QString& caption, QWidget* part, const char* name) {
        QAction* item = m_windowMenu->addAction(caption);
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        ConnectGuarded(item, &QAction::triggered, this, [this, part](bool checked) { ShowPart(part, checked); });
        m_windowFixedItems << item;
    };
    toggle(QStringLiteral("标题栏"), m_titlePanel, "TitleBarItem1");
    toggle(QStringLiteral("导航栏"), m_navPanel, "NavBarItem1");
    toggle(QStringLiteral("状态栏"), statusBar(), "StatusBarItem1");
    m_windowMenu->addSeparator();
    m_windowMenu->addAction(QStringLiteral("重叠"), m_mdi, &QMdiArea::cascadeSubWindows)
        ->setObjectName(QStringLiteral("CascadeItem1"));
    // 横向并排 passes Qt::Vertical: full-width windows stacked one above another (see
    // TileChildWindows).
    ConnectGuarded(m_windowMenu->addAction(QStringLiteral("横向并排")), &QAction::triggered, this, [this] {
        TileChildWindows(Qt::Vertical);
    })->setObjectName(QStringLiteral("TileItem1"));
    ConnectGuarded(m_windowMenu->addAction(QStringLiteral("竖向并排")), &QAction::triggered, this, [this] {
        TileChildWindows(Qt::Horizontal);
    })->setObjectName(QStringLiteral("TileVerticalItem1"));
    m_windowMenu->addSeparator();
    ConnectGuarded(m_windowMenu->addAction(QStringLiteral("全部最小化")), &QAction::triggered, this, [this] {
        for (QMdiSubWindow* w : m_mdi->subWindowList())
            w->showMinimized();
    });
    ConnectGuarded(m_windowMenu->addAction(QStringLiteral("全部最大化")), &QAction::triggered, this, [this] {
        for (QMdiSubWindow* w : m_mdi->subWindowList())
            w->showMaximized();
    });
    ConnectGuarded(m_windowMenu->addAction(QStringLiteral("全部还原")), &QAction::triggered, this, [this] {
        for (QMdiSubWindow* w : m_mdi->subWindowList())
            w->showNormal();
    });
    m_windowMenu->addSeparator();
    // The close-all item spares the home desk and the shortcut desktop.
    QAction* closeAll = ConnectGuarded(m_windowMenu->addAction(QStringLiteral("全部关闭")), &QAction::triggered, this,
                                       [this] { CloseChildWindows(true); });
    closeAll->setObjectName(QStringLiteral("CloseAllItem1"));
    // Ctrl+F4 closes the active window wherever the focus is (the frame's own shortcut needs
    // the focus inside it).
    QAction* closeActive =
        ConnectGuarded(m_windowMenu->addAction(QStringLiteral("关闭")), &QAction::triggered, this, [this] {
            if (QMdiSubWindow* window = m_mdi->currentSubWindow())
                window->close();
        });
    closeActive->setObjectName(QStringLiteral("CloseActiveItem1"));
    closeActive->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    // A window shortcut fires wherever the focus is inside the main window, including inside child
    // windows.
    closeActive->setShortcutContext(Qt::WindowShortcut);
    m_windowMenu->addSeparator();
    // The shortcut desktop (its action's caption is 工资管理).
    m_windowMenu->addAction(a("Action35"));
    m_windowMenu->addSeparator();
    // The check marks and the per-window items are refreshed just before the menu opens, not kept
    // in step continuously.
    ConnectGuarded(m_windowMenu, &QMenu::aboutToShow, this, &TmainFrm::SyncWindowMenu);

    m_helpMenu = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    m_helpMenu->setObjectName(QStringLiteral("HelpMenu1"));
    QAction* help = ConnectGuarded(m_helpMenu->addAction(QStringLiteral("帮助文件")), &QAction::triggered, this,
                                   [] { TaFrm::OpenHelpTopic(QStringLiteral("main")); });
    // Ctrl+F1 here; plain F1 is caught in keyPressEvent and opens the same topic.
    help->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    help->setObjectName(QStringLiteral("HelpFileItem1"));
    ConnectGuarded(m_helpMenu->addAction(QStringLiteral("每日一贴")), &QAction::triggered, this, [this] {
        TTipsFrm::ShowTips(this);
    })->setObjectName(QStringLiteral("TipsItem1"));
    ConnectGuarded(m_helpMenu->addAction(QStringLiteral("常见问题")), &QAction::triggered, this, [] {
        TaFrm::OpenHelpTopic(QStringLiteral("faq"));
    })->setObjectName(QStringLiteral("FaqItem1"));
    m_helpMenu->addSeparator();
    ConnectGuarded(m_helpMenu->addAction(QStringLiteral("自述文件")), &QAction::triggered, this, [this] {
        OpenBesideProgram(QStringLiteral("readme.txt"));
    })->setObjectName(QStringLiteral("ReadmeItem1"));
    ConnectGuarded(m_helpMenu->addAction(QStringLiteral("最新功能")), &QAction::triggered, this, [this] {
        OpenBesideProgram(QStringLiteral("whatsnew.txt"));
    })->setObjectName(QStringLiteral("WhatsNewItem1"));
    m_helpMenu->addSeparator();
    ConnectGuarded(m_helpMenu->addAction(QStringLiteral("在线反馈...")), &QAction::triggered, this, [this] {
        TFeedbackFrm::ShowFeedback(this);
    })->setObjectName(QStringLiteral("FeedbackItem1"));
    m_helpMenu->addSeparator();
    ConnectGuarded(m_helpMenu->addAction(QStringLiteral("关于...")), &QAction::triggered, this, [] {
        // A modal dialog created without a parent on each click.
        TaboutFrm about;
        about.exec();
    })->setObjectName(QStringLiteral("AboutItem1"));
}

void TmainFrm::RebuildToolsMenu()
{
    // The six fixed items stay; one item per stored link follows, in key order.
    const QList<QAction*> items = m_toolsMenu->actions();
    // Example: with three stored links the menu holds nine actions. Items 6 to 8 are removed and
    // deleted, then rebuilt from the current link table.
    for (qsizetype i = 6; i < items.size(); ++i) {
        m_toolsMenu->removeAction(items[i]);
        delete items[i];
    }
    TLinkSet links;
    TDataSet& ds = links.DataSet();
    // One item per record, from the first record to Eof; an empty table leaves only the fixed
    // items.
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QAction* item = m_toolsMenu->addAction(links.TitleField->AsString());
        item->setObjectName(QStringLiteral("LinkItem%1").arg(links.IdField->AsInteger()));
        item->setData(links.IdField->AsInteger());
        item->setStatusTip(links.NoteField->AsString());
        item->setToolTip(links.NoteField->AsString());
        // Only the id is captured, and the link is loaded when clicked. A failed load shows
        // nothing; a failed run names the address or the file depending on the link kind.
        ConnectGuarded(item, &QAction::triggered, this, [id = links.IdField->AsInteger()] {
            TLink link;
            if (link.LoadLink(id) && !link.RunLink())
                ShowInfo(link.IsWebLink() ? QStringLiteral("无法打开网址 %1\n请检查网址, 或为本机设置默认的网页浏览器.")
                                                .arg(link.lpParameters)
                                          : QStringLiteral("无法启动 %1\n请检查文件是否存在, 或为该类文件设置打开程序.")
                                                .arg(link.lpFile));
        });
    }
}

void TmainFrm::OpenBesideProgram(const QString& fileName)
{
    // The file is resolved against the program directory, not the working directory.
    TaFrm::OpenDocument(QCoreApplication::applicationDirPath() + QLatin1Char('/') + fileName);
}

void TmainFrm::FillNavigation()
{
    // Icons by index: the class entries below use indices 1 to 5.
    m_nav->SetImages({TAppIcons::Tile(QStringLiteral("窗"), QColor(0x5b, 0x7d, 0xa8)),
                      TAppIcons::Tile(QStringLiteral("桌"), QColor(0x2e, 0x75, 0xb6)),
                      TAppIcons::Tile(QStringLiteral("聘"), QColor(0xc5, 0x7b, 0x19)),
                      TAppIcons::Tile(QStringLiteral("在"), QColor(0x38, 0x8e, 0x3c)),
                      TAppIcons::Tile(QStringLiteral("离"), QColor(0x8e, 0x8e, 0x8e)),
                      TAppIcons::Tile(QStringLiteral("捷"), QColor(0x6a, 0x4c, 0x9c))});
    m_nav->setIconSize(QSize(24, 24));
    // A click on an entry opens or brings forward what it stands for.
    ConnectGuarded(m_nav, &QListWidget::itemClicked, this,
                   [this](QListWidgetItem* item) { m_nav->RunEntry(m_nav->row(item)); });
    // Each class entry pairs an action (its caption), an icon index, the window class it stands
    // for, and what to run.
    m_nav->AddClassEntry(FindAction(QStringLiteral("DesktopAction1")), 1, &TgzDeskFrm::staticMetaObject,
                         [] { ShowModuleWindow<TgzDeskFrm>(); });
    m_nav->AddClassEntry(FindAction(QStringLiteral("ZpapplyListAction1")), 2, &TZpapplyListFrm::staticMetaObject,
                         [this] { FindAction(QStringLiteral("ZpapplyListAction1"))->trigger(); });
    m_nav->AddClassEntry(FindAction(QStringLiteral("EmponListAction1")), 3, &TEmponListFrm::staticMetaObject,
                         [this] { FindAction(QStringLiteral("EmponListAction1"))->trigger(); });
    m_nav->AddClassEntry(FindAction(QStringLiteral("EmpoffListAction1")), 4, &TEmpoffListFrm::staticMetaObject,
                         [this] { FindAction(QStringLiteral("EmpoffListAction1"))->trigger(); });
    m_nav->AddClassEntry(FindAction(QStringLiteral("Action35")), 5, &TDesktopFrm::staticMetaObject,
                         [this] { FindAction(QStringLiteral("Action35"))->trigger(); });
}

void TmainFrm::AddNavEntry(QWidget* window, const QString&)
{
    // A new window entry becomes the current row; the title argument is not used.
    const int row = m_nav->AddWindowEntry(window);
    m_nav->setCurrentRow(row);
}

void TmainFrm::RenameNavEntry(QWidget* window, const QString&)
{
    // Window entries follow their window's title by themselves.
    Q_UNUSED(window);
}

void TmainFrm::RemoveNavEntry(QWidget* window)
{
    const int row = m_nav->EntryOf(window);
    // Only rows for which NavItem returns nothing are deleted; the rows from FillNavigation stay
    // when their window closes.
    if (row >= 0 && !m_nav->NavItem(row))
        delete m_nav->takeItem(row);
}

void TmainFrm::TileChildWindows(Qt::Orientation stacking)
{
    // Vertical: full-width windows one above the other; horizontal: full-height columns side
    // by side. Minimised windows keep their place.
    QList<QMdiSubWindow*> windows;
    // Minimised windows are left out, so they keep their icon position and take no share of the
    // area.
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (!w->isMinimized())
            windows << w;
    if (windows.isEmpty())
        return;
    const QSize area = m_mdi->viewport()->size();
    const int n = int(windows.size());
    // Integer division spreads the remainder. For a 500-pixel-high viewport and 3 windows the tops
    // are 0, 166, 333 and the heights 166, 167, 167, so the last window ends exactly at 500.
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[i];
        // Restored first, so that a maximised or minimised state does not override the geometry
        // set next.
        w->showNormal();
        if (stacking == Qt::Vertical) {
            const int top = area.height() * i / n;
            w->setGeometry(0, top, area.width(), area.height() * (i + 1) / n - top);
        } else {
            const int left = area.width() * i / n;
            w->setGeometry(left, 0, area.width() * (i + 1) / n - left, area.height());
        }
    }
}

void TmainFrm::ShowPart(QWidget* part, bool visible)
{
    // The navigation panel comes back as wide as it was when it was hidden.
    auto* splitter = qobject_cast<QSplitter*>(part->parentWidget());
    // The width is remembered only when a visible panel is being hidden, so repeated hides do not
    // overwrite it with 0.
    if (part == m_navPanel && splitter && !visible && part->isVisible())
        m_navWidth = splitter->sizes().value(0);
    part->setVisible(visible);
    if (part == m_navPanel && splitter && visible && m_navWidth > 0) {
        const QList<int> sizes = splitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        // Example: remembered 150, current sizes 0 and 800, so the new sizes are 150 and 650.
        splitter->setSizes({m_navWidth, qMax(0, total - m_navWidth)});
    }
}

void TmainFrm::SelectNavEntryFor(QWidget* window)
{
    const int row = m_nav->EntryOf(window);
    // -1 clears the selection when the window in front has no entry.
    if (row >= 0)
        m_nav->setCurrentRow(row);
    else
        m_nav->setCurrentRow(-1);
}

QString TmainFrm::DateLine(const QString& loginId, const QDate& today)
{
    const QString gregorian =
        QStringLiteral("%1 %2").arg(today.toString(QStringLiteral("yyyy年MM月dd日")), WeekdayName(today));
    // Dates outside the lunar tables get only the Gregorian part.
    if (!LunarTablesCover(today))
        return QStringLiteral("%1, 今天是: %2").arg(loginId, gregorian);
    return QStringLiteral("%1, 今天是: %2  农历: %3 %4")
        .arg(loginId, gregorian, LunarYearName(today.year()), LunarDayText(today));
}

bool TmainFrm::Login(const QString& configFolder)
{
    {
        // Scoped so the login dialog is gone before child windows close and the desk opens.
        TLoginFrm dialog(configFolder, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    m_configFolder = configFolder;
    THintFra::ResetFailureNotice();
    // A window that refuses to close makes Login return false even though the dialog was accepted.
    if (!CloseChildWindows())
        return false;
    // The database's stamp: a restore or clearing elsewhere after this is found by the next
    // save. After one since the last login, what start-up loaded is of the old data.
    const QString before = AppDatabase().Generation();
    AppDatabase().ReadGeneration();
    // An empty stamp before the read (first login) never triggers a reload.
    if (!before.isEmpty() && before != AppDatabase().Generation())
        LoadStartupData();
    // The status bar says when the database cannot be written.
    m_panels[0]->setText(AppDatabase().IsReadOnly() ? QStringLiteral("数据库是只读的: 可以查看和打印, 不能保存修改")
                                                    : QString());
    const QString login = CurrentOperator().LoginId;
    m_dateLine->setText(DateLine(login, QDate::currentDate()));
    m_panels[1]->setText(login);
    // Each successful login opens a new desk, after CloseChildWindows has closed the old one.
    TBasicFrm::OpenModuleWindow(new TgzDeskFrm);
    return true;
}

bool TmainFrm::CloseChildWindows(bool spareDesktop)
{
    // Last opened first: editors close before the lists that opened them. An editor whose
    // user keeps it open (取消 at "save changes?") stops the closing, so the list behind it
    // stays too.
    bool all = true;
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!(spareDesktop && SparedByCloseAll((*it)->widget())) && !(*it)->close()) {
            all = false;
            break;
        }
    // Closed windows go now, so that their navigation entries and menu items go with them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return all;
}

void TmainFrm::Relogin()
{
    // Unsaved edits are settled before the dialog, under the operator who made them; the
    // windows close only once the new login succeeded, so a cancelled login leaves windows
    // and operator as they were. The login goes to the folder the first login used.
    QList<QPointer<TBasicFrm>> windows;
    // Prepending while walking in creation order gives newest-first, matching the order used by
    // CloseChildWindows.
    for (QMdiSubWindow* child : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (auto* window = qobject_cast<TBasicFrm*>(child->widget()))
            windows.prepend(window);
    // Undoes SettleBeforeClose on every window still alive. QPointer skips windows deleted
    // meanwhile.
    auto forget = [&windows] {
        for (const QPointer<TBasicFrm>& window : std::as_const(windows))
            if (window)
                window->ForgetSettlement();
    };
    for (const QPointer<TBasicFrm>& window : std::as_const(windows))
        if (window && !window->SettleBeforeClose()) {
            forget();
            return;
        }
    if (!Login(m_configFolder)) {
        forget();
        // When a failed login has left no child window at all, a desk is opened so the area is
        // never empty.
        if (m_mdi->subWindowList().isEmpty())
            TBasicFrm::OpenModuleWindow(new TgzDeskFrm);
    }
}

void TmainFrm::SyncWindowMenu()
{
    // These indices rely on the order of the three toggle calls in BuildMenus.
    m_windowFixedItems[0]->setChecked(m_titlePanel->isVisible());
    m_windowFixedItems[1]->setChecked(m_navPanel->isVisible());
    m_windowFixedItems[2]->setChecked(statusBar()->isVisible());
    // One item per child window, owned by the window so that it goes when the window goes.
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList(QMdiArea::CreationOrder);
    // Newest first. An item is created only for a window that has none yet, so its position is
    // fixed at the first sync after the window opened.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QMdiSubWindow* child = *it;
        QAction* item = child->findChild<QAction*>(QStringLiteral("WindowMenuItem"), Qt::FindDirectChildrenOnly);
        if (!item) {
            item = new QAction(child);
            item->setObjectName(QStringLiteral("WindowMenuItem"));
            item->setCheckable(true);
            ConnectGuarded(item, &QAction::triggered, this, [this, child] { m_mdi->setActiveSubWindow(child); });
            m_windowMenu->addAction(item);
        }
        // Refreshed on every opening, so renamed windows show their current title.
        item->setText(child->widget() ? child->widget()->windowTitle() : child->windowTitle());
    }
    // Only the active sub-window's item is checked.
    for (QMdiSubWindow* child : children)
        if (QAction* item = child->findChild<QAction*>(QStringLiteral("WindowMenuItem"), Qt::FindDirectChildrenOnly))
            item->setChecked(child == m_mdi->activeSubWindow());
}

void TmainFrm::UpdateMergedMenus()
{
    // QPointer, because a merged menu can be deleted with its window before the next activation.
    for (const QPointer<QAction>& a : std::as_const(m_mergedMenuActions))
        if (a)
            menuBar()->removeAction(a);
    m_mergedMenuActions.clear();
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    auto* module = active ? qobject_cast<TBasicFrm*>(active->widget()) : nullptr;
    if (!module)
        return;
    for (QMenu* menu : module->WindowMenus()) {
        // A window's own menus go just before 窗口, so the order of 文件, 人事, 工资 and 工具 is kept.
        menuBar()->insertMenu(m_windowMenu->menuAction(), menu);
        m_mergedMenuActions << menu->menuAction();
    }
}

TDBConfiger TmainFrm::Configuration() const
{
    // Before any login the default configuration is used.
    return m_configFolder.isEmpty() ? TDBConfiger() : TDBConfiger(m_configFolder);
}

void TmainFrm::ShowAsLeft()
{
    const QByteArray stored = Configuration().MainWindowGeometry();
    // A missing or unusable stored geometry opens the window maximised.
    if (stored.isEmpty() || !restoreGeometry(stored)) {
        showMaximized();
        return;
    }
    show();
}

void TmainFrm::UpdateCaption()
{
    setWindowTitle(QStringLiteral("%1 - %2").arg(ProductInfo().title, ProductInfo().version));
}

void TmainFrm::showEvent(QShowEvent* event)
{
    UpdateCaption();
    QMainWindow::showEvent(event);
}

void TmainFrm::keyPressEvent(QKeyEvent* event)
{
    // Only plain F1; modified F1 goes to the base class.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        TaFrm::OpenHelpTopic(QStringLiteral("main"));
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TmainFrm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // A window that keeps unsaved changes (取消, or 是 with a failed save) keeps the program.
    if (!CloseChildWindows()) {
        event->ignore();
        return;
    }
    // The next start opens the window as it is now (never shown: a cancelled first login).
    if (isVisible())
        Configuration().SetMainWindowGeometry(saveGeometry());
    // Hidden before the exit steps run, so whatever they do happens with no window on screen.
    hide();
    for (const auto& step : ExitSteps())
        step();
    // Runs after every exit step, so the steps can still use the database.
    AppDatabase().SetConnected(false);
}
