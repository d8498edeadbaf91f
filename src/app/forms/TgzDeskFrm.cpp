/*
 * Builds the picture desk, and the 人事 and 工资 menus, from one shared DeskOpeners set, so a desk
 * button and the menu item of the same name open the same window. The constructor puts every
 * picture and panel on a canvas that has no layout; Arrange positions them by hand and runs again
 * on each canvas resize through the event filter. The two panels are grid layouts filled in call
 * order by AddMenuButton and AddModule. LoadPicture, called directly or through AddPicture,
 * records each unreadable file in m_missing, and the constructor reports the whole list once at
 * its end. Button hover signals drive the hint line, and mouse movement over a panel pulls the
 * keyboard focus into the hidden Edit1.
 */
#include "app/forms/TgzDeskFrm.h"

#include "app/TLink.h"
#include "app/TProductInfo.h"
#include "app/forms/THintFra.h"
#include "contracts/forms/TCertificateListFrm.h"
#include "contracts/forms/TContractListFrm.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "hr/forms/TEmpjoinListFrm.h"
#include "hr/forms/TRewardListFrm.h"
#include "hr/forms/TTestListFrm.h"
#include "hr/forms/TTrainCourseListFrm.h"
#include "hr/forms/TTrainListFrm.h"
#include "hr/forms/TTrainOrganListFrm.h"
#include "hr/forms/TZpapplyListFrm.h"
#include "hr/forms/TZpjobListFrm.h"
#include "payroll/forms/TgzAccountListFrm.h"
#include "payroll/forms/TgzAccountableEmpFrm.h"
#include "payroll/forms/TgzAccountableFrm.h"
#include "payroll/forms/TgzAccountempFrm.h"
#include "payroll/forms/TgzTotalByItemFrm.h"
#include "payroll/forms/TgzTotalByMonthFrm.h"
#include "personnel/forms/TDimissionListFrm.h"
#include "personnel/forms/TDisbackListFrm.h"
#include "personnel/forms/TPostmoveListFrm.h"
#include "personnel/forms/TVacationListFrm.h"
#include "personnel/forms/TqmImgBtn.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/WindowLayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Empty means PictureFolder() falls back to the default. The value is shared by every desk in the
// process.
QString g_pictureFolder;
// The fixed heights of the banner and of the bottom strip, the width of the left column.
constexpr int kBannerHeight = 72;
constexpr int kStripHeight = 96;
constexpr int kSideWidth = 150;
// The exit and logo buttons keep this distance from the right edge, the logo from the bottom.
constexpr int kCornerGap = 50;

using DeskOpener = std::function<void()>;
using DeskMenuEntry = std::pair<const char*, DeskOpener>; // no opener: a separator

// A list window of the desk, named in the navigation list.
template <typename T> void ShowDeskWindowNamed()
{
    // Shows the module window and also gives it a navigation entry.
    ShowModuleWindow<T>()->RegisterNavWindow();
}

void NameDeskWindow(TBasicFrm* window)
{
    // Some Open() functions can return null; no navigation entry is made then.
    if (window)
        window->RegisterNavWindow();
}

// What the desk's buttons and the 人事 and 工资 menus open. Every window gets its navigation
// entry but 应聘库, which has a fixed one.
struct DeskOpeners
{
    // Stateless lambdas, so the copies built separately in MakeModuleMenus and in the constructor
    // are interchangeable.
    DeskOpener jobs = [] { ShowDeskWindowNamed<TZpjobListFrm>(); };
    DeskOpener applicants = [] { ShowModuleWindow<TZpapplyListFrm>(); };
    DeskOpener joinings = [] { ShowDeskWindowNamed<TEmpjoinListFrm>(); };
    DeskOpener postmoves = [] { ShowDeskWindowNamed<TPostmoveListFrm>(); };
    DeskOpener dimissions = [] { ShowDeskWindowNamed<TDimissionListFrm>(); };
    DeskOpener disbacks = [] { ShowDeskWindowNamed<TDisbackListFrm>(); };
    DeskOpener rewards = [] { ShowDeskWindowNamed<TRewardListFrm>(); };
    DeskOpener tests = [] { ShowDeskWindowNamed<TTestListFrm>(); };
    DeskOpener vacations = [] { ShowDeskWindowNamed<TVacationListFrm>(); };
    DeskOpener certificates = [] { ShowDeskWindowNamed<TCertificateListFrm>(); };
    DeskOpener contracts = [] { ShowDeskWindowNamed<TContractListFrm>(); };
    DeskOpener organs = [] { ShowDeskWindowNamed<TTrainOrganListFrm>(); };
    DeskOpener courses = [] { ShowDeskWindowNamed<TTrainCourseListFrm>(); };
    DeskOpener trainings = [] { ShowDeskWindowNamed<TTrainListFrm>(); };
    DeskOpener accounts = [] { ShowDeskWindowNamed<TgzAccountListFrm>(); };
    DeskOpener members = [] { ShowDeskWindowNamed<TgzAccountempFrm>(); };
    // Goes through TgzAccountableFrm::Open, whose result may be null, hence NameDeskWindow.
    DeskOpener paySheet = [] { NameDeskWindow(TgzAccountableFrm::Open()); };
    DeskOpener history = [] { TgzDeskFrm::OpenFirstEmployeeHistory(); };
    // Creates a new statistics window on every click instead of using ShowModuleWindow.
    DeskOpener monthTotals = [] {
        auto* window = new TgzTotalByMonthFrm();
        TBasicFrm::OpenModuleWindow(window);
        window->RegisterNavWindow();
    };
    DeskOpener itemTotals = [] { NameDeskWindow(TgzTotalByItemFrm::Open()); };
};

// An entry with an empty opener becomes a separator and its caption is ignored. Captions are UTF-8
// literals.
void AddDeskMenuEntries(QMenu* menu, const QList<DeskMenuEntry>& entries)
{
    // Each action is connected with `menu` as context, so its connection goes when the menu is
    // destroyed.
    for (const auto& [caption, open] : entries) {
        if (!open)
            menu->addSeparator();
        else
            ConnectGuarded(menu->addAction(QString::fromUtf8(caption)), &QAction::triggered, menu, open);
    }
}

} // namespace

QList<QMenu*> TgzDeskFrm::MakeModuleMenus(QWidget* owner)
{
    // A fresh set of openers on each call. The menus keep copies of the std::function objects, not
    // references to this local.
    const DeskOpeners open;
    auto* personnel = new QMenu(QStringLiteral("人事(&R)"), owner);
    personnel->setObjectName(QStringLiteral("PersonnelMenu1"));
    // The list order is the menu order; {"", {}} entries give the separators.
    AddDeskMenuEntries(personnel, {{"招聘项目", open.jobs},
                                   {"应聘库", open.applicants},
                                   {"入职", open.joinings},
                                   {"", {}},
                                   {"调职记录", open.postmoves},
                                   {"离职记录", open.dimissions},
                                   {"复职记录", open.disbacks},
                                   {"", {}},
                                   {"证照库", open.certificates},
                                   {"合同库", open.contracts},
                                   {"奖惩库", open.rewards},
                                   {"休假库", open.vacations},
                                   {"考核库", open.tests},
                                   {"", {}},
                                   {"培训课程", open.courses},
                                   {"培训机构", open.organs},
                                   {"培训记录", open.trainings}});
    // The payroll menu uses the same openers as the payroll panel's six buttons.
    auto* payroll = new QMenu(QStringLiteral("工资(&G)"), owner);
    payroll->setObjectName(QStringLiteral("PayrollMenu1"));
    AddDeskMenuEntries(payroll, {{"工资帐套", open.accounts},
                                 {"员工账套", open.members},
                                 {"工资表", open.paySheet},
                                 {"", {}},
                                 {"工资记录明细表", open.history},
                                 {"月份工资统计表", open.monthTotals},
                                 {"工资项目统计表", open.itemTotals}});
    return {personnel, payroll};
}

TgzDeskFrm::TgzDeskFrm(QWidget* parent) : TBasicFrm(parent)
{
    setObjectName(QStringLiteral("gzDeskFrm"));
    setWindowTitle(QStringLiteral("桌面"));
    auto* layout = NewPlainColumn(this);
    // The canvas carries the desk's background colours. Its children are placed by Arrange rather
    // than by a layout, which is why the canvas is watched for Resize.
    m_canvas = new QWidget(this);
    m_canvas->setObjectName(QStringLiteral("pnlDesk1"));
    m_canvas->setAutoFillBackground(true);
    QPalette canvasColours = m_canvas->palette();
    canvasColours.setColor(QPalette::Window, QColor(242, 245, 250));
    canvasColours.setColor(QPalette::WindowText, QColor(43, 58, 79));
    m_canvas->setPalette(canvasColours);
    // Arrange does not clamp its sizes; with a canvas smaller than this the panel rectangle could
    // get a negative height.
    m_canvas->setMinimumSize(640, 420);
    m_canvas->installEventFilter(this);
    layout->addWidget(m_canvas, 1);

    // Edit1 only takes the keyboard focus away from the other controls of the desk.
    m_focusSink = new QLineEdit(m_canvas);
    m_focusSink->setObjectName(QStringLiteral("Edit1"));
    m_focusSink->setFrame(false);
    // Zero size keeps the line edit invisible but still able to take the focus.
    m_focusSink->setGeometry(0, 0, 0, 0);

    // The banners have no caption, so AddPicture loads a single "<code>.jpg" (e.g. Image6.jpg) and
    // no hover picture.
    m_banner = AddPicture(m_canvas, "Image6", QStringLiteral("Image6"), QString(), QString());
    m_side = AddPicture(m_canvas, "Image1", QStringLiteral("Image1"), QString(), QString());
    m_bottom = AddPicture(m_canvas, "imgBtm1", QStringLiteral("imgBtm1"), QString(), QString());
    // The banners stretch their picture to whatever geometry Arrange gives them and never react to
    // the mouse.
    for (TqmImgBtn* banner : {m_banner, m_side, m_bottom}) {
        banner->SetHoverEnabled(false);
        banner->setScaledContents(true);
    }
    m_title = new TqmImgBtn(m_canvas);
    m_title->setObjectName(QStringLiteral("imgSystemTitle1"));
    m_title->SetHoverEnabled(false);
    // Both title pictures are loaded once; ShowPanel swaps them into m_title instead of reading
    // files again.
    m_personnelTitle = LoadPicture(QStringLiteral("901"));
    m_payrollTitle = LoadPicture(QStringLiteral("902"));
    // With a caption it loads 001A.jpg as the normal picture and 001B.jpg as the hover picture.
    m_exit = AddPicture(m_canvas, "imgBtnExit1", QStringLiteral("001"), QStringLiteral("退出"),
                        QStringLiteral("退出\n\n关闭并返回上一个界面"));
    // Closes the desk (退出系统 of the main window ends the program), from the event loop:
    // closing deletes the desk and with it this button.
    ConnectGuarded(m_exit, &TqmImgBtn::Clicked, this, [this] {
        // Inside the main window's MDI area the sub-window frame is closed, otherwise the desk
        // itself.
        QWidget* frame = SubWindow() ? static_cast<QWidget*>(SubWindow()) : this;
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
    });
    m_logo = AddPicture(m_canvas, "imgBtnLog1", QStringLiteral("002"), QStringLiteral("访问网站"),
                        QStringLiteral("%1, 您好!\n\n欢迎访问我们的网站 %2, 了解新版本和使用技巧")
                            .arg(CurrentOperator().LoginId, WebSite()));
    // Reads the address again on each click, so it always reflects ProductInfo at that moment.
    ConnectGuarded(m_logo, &TqmImgBtn::Clicked, this, [] {
        TLink site;
        site.lpFile = TLink::kWebFile;
        site.lpParameters = WebSite();
        if (!site.RunLink())
            ShowInfo(QStringLiteral("无法打开网址 %1\n请为本机设置默认的网页浏览器.").arg(WebSite()));
    });
    m_personnelSwitch = AddPicture(m_canvas, "imgBtnRS1", QStringLiteral("003"), QStringLiteral("人事管理"), QString());
    m_payrollSwitch = AddPicture(m_canvas, "imgBtnGZ1", QStringLiteral("004"), QStringLiteral("工资管理"), QString());
    // The switches have empty hints, so hovering them leaves the greeting in place (ShowHint
    // ignores empty text).
    ConnectGuarded(m_personnelSwitch, &TqmImgBtn::Clicked, this, [this] { ShowPanel(true); });
    ConnectGuarded(m_payrollSwitch, &TqmImgBtn::Clicked, this, [this] { ShowPanel(false); });
    // Plain text because the greeting contains the operator's login id.
    m_hint = new QLabel(Greeting(), m_canvas);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setObjectName(QStringLiteral("lblHint1"));
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont hintFont = m_hint->font();
    hintFont.setPixelSize(13);
    m_hint->setFont(hintFont);

    m_personnel = new QWidget(m_canvas);
    m_personnel->setObjectName(QStringLiteral("pnlRs1"));
    m_personnelGrid = new QGridLayout(m_personnel);
    m_payroll = new QWidget(m_canvas);
    m_payroll->setObjectName(QStringLiteral("pnlGz1"));
    m_payrollGrid = new QGridLayout(m_payroll);
    // Mouse tracking makes MouseMove reach the event filter without a button held, which drives
    // TakeFocus.
    for (QWidget* panel : {m_personnel, m_payroll}) {
        panel->setMouseTracking(true);
        panel->installEventFilter(this);
    }
    // Twenty pixels between buttons; buttons gather at the top left, so empty cells stay at the
    // bottom right.
    for (QGridLayout* grid : {m_personnelGrid, m_payrollGrid}) {
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(20);
        grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    const DeskOpeners open;
    // Added first, so 招聘 takes cell (0,0) of the five-column grid. The eight buttons below fill
    // cells 1 to 8, up to (1,3), and 培训 lands in (1,4).
    AddMenuButton("imgBtnRsZhaoPing1", "101", QStringLiteral("招聘"),
                  QStringLiteral("包括设置招聘岗位,录入应聘者资料,入职等流程"),
                  {{"招聘项目", open.jobs}, {"应聘库", open.applicants}, {"入职", open.joinings}});
    const struct
    {
        const char* objectName;
        const char* code;
        const char* caption;
        const char* hint;
        Opener open;
    } buttons[] = {
        {"imgBtnRsDiaoZhi1", "102", "调职", "录入调职信息,查询调职记录等", open.postmoves},
        {"imgBtnRsLiZhi1", "103", "离职", "录入离职信息及查询历史离职记录等", open.dimissions},
        {"imgBtnRsFuZhi1", "104", "复职", "离职人员复职及复职记录查询", open.disbacks},
        {"imgBtnRsJiangChen1", "105", "奖惩", "奖励或惩罚信息的输入与查询", open.rewards},
        {"imgBtnRsKaoHe1", "106", "考核", "录入和查询职员的各次考核成绩及相关信息", open.tests},
        {"imgBtnRsXiuJia1", "107", "休假", "录入和查询职员的休假记录", open.vacations},
        {"imgRsZhenZhao1", "108", "证照", "录入和查看职员的各类证照信息,包括图片", open.certificates},
        {"imgBtnHeTong1", "109", "合同", "职员合同管理,包括合同到期提醒", open.contracts},
    };
    // Every entry of `buttons` goes to the personnel panel, whose grid has five columns.
    for (const auto& b : buttons)
        AddModule(m_personnel, b.objectName, b.code, QString::fromUtf8(b.caption), QString::fromUtf8(b.hint), b.open);
    AddMenuButton("imgRsPeiXun1", "110", QStringLiteral("培训"),
                  QStringLiteral("包括培训机构和课程的设置及培训记录管理"),
                  {{"培训机构", open.organs}, {"培训课程", open.courses}, {"", {}}, {"培训记录", open.trainings}});
    // The payroll grid has three columns, so its six buttons form two rows: 账套设置 at (0,0) through
    // 工资项目统计表 at (1,2).
    AddModule(m_payroll, "imgBtnAccount1", "201", QStringLiteral("账套设置"),
              QStringLiteral("创建新的账套,编辑工资项目,设置计算公式等"), open.accounts);
    AddModule(m_payroll, "imgBtnAccountemp1", "202", QStringLiteral("员工账套设置"),
              QStringLiteral("设置员工适合的工资账套"), open.members);
    AddModule(m_payroll, "imgBtnMonth1", "203", QStringLiteral("工资表"),
              QStringLiteral("每月工资数据录入,查看,打印等"), open.paySheet);
    AddModule(m_payroll, "imgBtnAccountablemp1", "204", QStringLiteral("工资记录明细表"),
              QStringLiteral("查看某员工或某部门的工资记录(变动)表"), open.history);
    AddModule(m_payroll, "imgBtnDeptCount1", "205", QStringLiteral("月份工资统计表"),
              QStringLiteral("统计部门或员工各个月份的工资金额"), open.monthTotals);
    AddModule(m_payroll, "imgBtnItemCount1", "206", QStringLiteral("工资项目统计表"),
              QStringLiteral("按一定的条件统计工资账套内的各项目金额"), open.itemTotals);

    // The reminder strip at the bottom, counted again whenever the desk becomes active.
    m_hints = new THintFra(this);
    // The reminder strip sits in the column layout below the canvas, outside Arrange's control, at
    // a fixed 60 pixels.
    m_hints->setFixedHeight(60);
    layout->addWidget(m_hints);
    m_hints->RefreshAndShow();

    // On a small screen the panels keep all the room.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Screens 800 pixels wide or less count as small. Arrange then gives no room to the banner and
    // the bottom strip.
    m_smallScreen = screen && screen->geometry().width() <= 800;
    if (m_smallScreen)
        for (QWidget* w : std::initializer_list<QWidget*>{m_banner, m_title, m_exit, m_logo, m_bottom, m_hint})
            w->hide();
    // The logo leads to the maker's web site; without one in cfg.ini there is no logo.
    if (WebSite().isEmpty())
        m_logo->hide();
    // ShowPanel runs before the first Arrange. Both panels share one rectangle, so only their
    // visibility tells them apart.
    ShowPanel(true);
    Arrange();
    // One message listing every picture that failed, collected by all the LoadPicture calls above.
    if (!m_missing.isEmpty())
        ShowInfo(QStringLiteral("以下图片无法读取, 这些按钮以文字显示:\n") + m_missing.join(QLatin1Char('\n')));
}

QString TgzDeskFrm::PictureFolder()
{
    // By default the folder "a" inside the program's directory, e.g. "<appdir>/a".
    return g_pictureFolder.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/a") : g_pictureFolder;
}

void TgzDeskFrm::SetPictureFolder(const QString& folder)
{
    g_pictureFolder = folder;
}

QString TgzDeskFrm::WebSite()
{
    return ProductInfo().webSite;
}

QString TgzDeskFrm::Greeting()
{
    return QStringLiteral("%1: 您好! 欢迎您使用本系统.").arg(CurrentOperator().LoginId);
}

void TgzDeskFrm::ShowPanel(bool personnel)
{
    QWidget* shown = personnel ? m_personnel : m_payroll;
    QWidget* hidden = personnel ? m_payroll : m_personnel;
    // Hides the other panel before showing and raising the chosen one, because both occupy the
    // same rectangle.
    hidden->hide();
    shown->show();
    shown->raise();
    TqmImgBtn* chosen = personnel ? m_personnelSwitch : m_payrollSwitch;
    TqmImgBtn* other = personnel ? m_payrollSwitch : m_personnelSwitch;
    chosen->SetSelected(true);
    other->SetSelected(false);
    const QPixmap& title = personnel ? m_personnelTitle : m_payrollTitle;
    m_title->SetNormalPicture(title);
    m_title->SetCaption(personnel ? QStringLiteral("人事管理") : QStringLiteral("工资管理"));
}

void TgzDeskFrm::showEvent(QShowEvent* event)
{
    TBasicFrm::showEvent(event);
    m_hints->FollowActivation(this);
}

bool TgzDeskFrm::eventFilter(QObject* watched, QEvent* event)
{
    // A canvas resize re-runs Arrange; mouse movement over either panel takes the focus. The event
    // is always passed on to the base class, never consumed here.
    if (watched == m_canvas && event->type() == QEvent::Resize)
        Arrange();
    else if ((watched == m_personnel || watched == m_payroll) && event->type() == QEvent::MouseMove)
        TakeFocus();
    return TBasicFrm::eventFilter(watched, event);
}

void TgzDeskFrm::TakeFocus()
{
    if (!isActiveWindow())
        return;
    // Inside the main window's area the desk must also be the active sub-window: focusing it
    // would bring it in front of the window the user works in.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
                return;
            break;
        }
    m_focusSink->setFocus(Qt::MouseFocusReason);
}

void TgzDeskFrm::ShowHint(const QString& hint)
{
    if (!hint.isEmpty())
        m_hint->setText(hint);
}

// Worked example, normal screen, canvas 800×500: left column (0,72,150,332), panel rectangle
// (178,96,594,308), bottom strip (0,404,800,96). On a small screen top and bottom are 0, so the
// column and panels reach from 0 to the full height, while the hidden banner and strip still get
// their usual geometry.
void TgzDeskFrm::Arrange()
{
    const int w = m_canvas->width();
    const int h = m_canvas->height();
    const int top = m_smallScreen ? 0 : kBannerHeight;
    const int bottom = m_smallScreen ? 0 : kStripHeight;
    m_banner->setGeometry(0, 0, w, kBannerHeight);
    m_title->move(0, 0);
    // The exit button is centred vertically in the banner, kCornerGap pixels from the right edge.
    m_exit->move(w - kCornerGap - m_exit->width(), (kBannerHeight - m_exit->height()) / 2);
    m_side->setGeometry(0, top, kSideWidth, h - top - bottom);
    // The switches sit on the left column, flush with its right edge.
    m_personnelSwitch->move(kSideWidth - m_personnelSwitch->width(), top + 24);
    // The payroll switch sits 8 pixels below the personnel switch, so it depends on the personnel
    // switch's current height.
    m_payrollSwitch->move(kSideWidth - m_payrollSwitch->width(), top + 24 + m_personnelSwitch->height() + 8);
    const QRect panel(kSideWidth + 28, top + 24, w - kSideWidth - 56, h - top - bottom - 24);
    m_personnel->setGeometry(panel);
    m_payroll->setGeometry(panel);
    m_bottom->setGeometry(0, h - kStripHeight, w, kStripHeight);
    m_logo->move(w - kCornerGap - m_logo->width(), h - kCornerGap - m_logo->height());
    // The hint line is centred on the strip's half height, left of the logo.
    m_hint->setGeometry(kSideWidth + 28, h - kStripHeight, qMax(0, m_logo->x() - kSideWidth - 40), kStripHeight);
}

void TgzDeskFrm::OpenFirstEmployeeHistory()
{
    // The on-job employee that comes first by key; with nobody on the job, an empty window.
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select e.Id, e.Name from employee e inner join empjoin ej on ej.EmpId=e.Id where e.JoutId is "
                       "null order by e.Id"));
    if (q.next()) {
        TgzAccountableEmpFrm::OpenForEmployee(q.value(0).toInt(), q.value(1).toString())->RegisterNavWindow();
        return;
    }
    // With no qualifying employee an empty history window still opens and gets its navigation
    // entry.
    auto* window = new TgzAccountableEmpFrm();
    TBasicFrm::OpenModuleWindow(window);
    window->RegisterNavWindow();
}

QPixmap TgzDeskFrm::LoadPicture(const QString& name)
{
    // E.g. "<folder>/003A.jpg". The name already carries the A or B suffix when one applies.
    const QString path = PictureFolder() + QLatin1Char('/') + name + QStringLiteral(".jpg");
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        // Each entry reads "name: reason". The reason is the reader's error when the file exists
        // but cannot be decoded, otherwise "找不到文件" and the path.
        m_missing << QStringLiteral("%1: %2").arg(name, QFileInfo::exists(path) ? reader.errorString()
                                                                                : QStringLiteral("找不到文件 ") + path);
        // A null pixmap; callers check isNull to fall back to text.
        return {};
    }
    return QPixmap::fromImage(image);
}

TqmImgBtn* TgzDeskFrm::AddPicture(QWidget* parent, const char* objectName, const QString& code, const QString& caption,
                                  const QString& hint)
{
    auto* button = new TqmImgBtn(parent);
    button->setObjectName(QLatin1String(objectName));
    button->SetCaption(caption);
    button->SetHint(hint);
    // Banners have no hover picture.
    const bool twoPictures = !caption.isEmpty();
    button->SetNormalPicture(LoadPicture(twoPictures ? code + QLatin1Char('A') : code));
    if (twoPictures)
        button->SetHoverPicture(LoadPicture(code + QLatin1Char('B')));
    // A captioned button without a normal picture shows its caption in a 15-pixel font at no less
    // than 96×40. Module buttons are resized to 96×96 afterwards anyway.
    if (button->NormalPicture().isNull() && twoPictures) {
        QFont f = button->font();
        f.setPixelSize(15);
        button->setFont(f);
        button->resize(button->sizeHint().expandedTo(QSize(96, 40)));
    }
    // Showing a hint also pulls the focus, so hovering any picture button gives the desk the
    // keyboard focus (within TakeFocus's conditions).
    connect(button, &TqmImgBtn::HintShown, this, [this](const QString& text) {
        ShowHint(text);
        TakeFocus();
    });
    // Hiding a hint always restores the greeting, whatever text ShowHint had put there.
    connect(button, &TqmImgBtn::HintHidden, this, [this] { m_hint->setText(Greeting()); });
    return button;
}

void TgzDeskFrm::AddMenuButton(const char* objectName, const char* code, const QString& caption, const QString& hint,
                               const QList<std::pair<const char*, Opener>>& entries)
{
    auto* button = AddPicture(m_personnel, objectName, QString::fromLatin1(code), caption,
                              caption + QStringLiteral("\n\n") + hint);
    button->setFixedSize(96, 96);
    // The cell comes from the number of items already in the grid: the n-th button goes to row
    // n/5, column n%5. Calls must therefore be made in display order.
    const int n = m_personnelGrid->count();
    m_personnelGrid->addWidget(button, n / 5, n % 5);
    // The menu belongs to the button and pops up below the button's bottom-left corner.
    auto* menu = new QMenu(button);
    AddDeskMenuEntries(menu, entries);
    ConnectGuarded(button, &TqmImgBtn::Clicked, this,
                   [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
}

void TgzDeskFrm::AddModule(QWidget* panel, const char* objectName, const char* code, const QString& caption,
                           const QString& hint, const Opener& open)
{
    auto* button =
        AddPicture(panel, objectName, QString::fromLatin1(code), caption, caption + QStringLiteral("\n\n") + hint);
    button->setFixedSize(96, 96);
    // Only two panels exist: anything that is not m_personnel is treated as the payroll panel with
    // three columns.
    QGridLayout* grid = panel == m_personnel ? m_personnelGrid : m_payrollGrid;
    const int columns = panel == m_personnel ? 5 : 3;
    const int n = grid->count();
    grid->addWidget(button, n / columns, n % columns);
    ConnectGuarded(button, &TqmImgBtn::Clicked, this, open);
}
