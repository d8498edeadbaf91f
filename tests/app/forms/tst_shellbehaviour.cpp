/*
 * Qt Test cases that drive the program's main window the way a user would, through its actions,
 * menus, buttons and modal dialogs, and then check what appears on screen or what is stored in the
 * database. TestShellBehaviour builds on TMainWindowTestCase, which supplies m_main, m_config and
 * helpers such as OpenWindow, Windows, AnswerNextModal and StartMainWindow. Several tests swap
 * outside effects for lambdas so that nothing leaves the process: opening documents, opening URLs,
 * starting programs and sending HTTP requests. TRecordingMessageHandler records message boxes and
 * hands out queued answers. Data-driven slots pair a _data method with the test of the same name,
 * and cleanup clears the swapped hooks after every test.
 */
#include "app/TDBConfiger.h"
#include "app/THttper.h"
#include "app/TLink.h"
#include "app/TProductInfo.h"
#include "app/forms/TApplicationRunner.h"
#include "app/forms/TDesktopFrm.h"
#include "app/forms/TFeedbackFrm.h"
#include "app/forms/TTipsFrm.h"
#include "app/forms/TaboutFrm.h"
#include "app/forms/TgzDeskFrm.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "maintenance/TProgramRestart.h"
#include "personnel/forms/TEmployeeImporterFrm.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "personnel/forms/TEmponListFrm.h"
#include "personnel/forms/TqmImgBtn.h"
#include "support/ColumnRows.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "ui/forms/TChineseLocale.h"
#include "ui/forms/THelpBrowserFrm.h"
#include "ui/forms/TaFrm.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmListboxNav.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// Collects the text of each visible menu-bar action that owns a menu, in menu-bar order, so a test
// can compare the bar as the user sees it; hidden menus are left out.
QStringList MenuTitles(TmainFrm* main)
{
    QStringList titles;
    for (QAction* a : main->menuBar()->actions())
        if (a->menu() && a->isVisible())
            titles << a->text();
    return titles;
}

// Writes a picture of the widget into the folder named by QMHRM_SCREENSHOTS, when set, so
// that a person can look at it; tests never write anywhere else.
void SaveScreenshot(QWidget* widget, const QString& name)
{
    // An empty or unset variable skips the screenshot, so ordinary runs leave no files behind.
    const QString folder = qEnvironmentVariable("QMHRM_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // mkpath creates nested folders and also succeeds when the folder already exists; a failed
    // save then records a failure for the running test through QVERIFY.
    QDir().mkpath(folder);
    QVERIFY(widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

// Copies the current product info and replaces only the web site and the support QQ, so a test can
// vary those two fields while the rest stays as loaded.
TProductInfo WithSupport(const QString& site, const QString& qq)
{
    TProductInfo info = ProductInfo();
    info.webSite = site;
    info.supportQQ = qq;
    return info;
}

} // namespace

class TestShellBehaviour : public TMainWindowTestCase
{
    Q_OBJECT
public:
    TestShellBehaviour() : TMainWindowTestCase(6) {}

private slots:
    // Install must succeed before any test runs, because many checks below compare Chinese text
    // and the zh_CN locale.
    void initTestCase() { QVERIFY(TChineseLocale::Install()); }
    void cleanup()
    {
        // Each hook is set back to an empty function object after every test, so a fake opener or
        // sender installed by one test does not reach the next; the help window is deleted for the
        // same reason, since helpWithoutABrowser finds it through Current().
        TaFrm::SetDocumentOpener({});
        TLink::SetUrlOpener({});
        TLink::SetProgramStarter({});
        THttper::SetSender({});
        if (THelpBrowserFrm* help = THelpBrowserFrm::Current())
            delete help;
        // The base class's cleanup runs last, after the hooks and the help window are gone.
        TMainWindowTestCase::cleanup();
    }

    // Date boxes speak Chinese whatever the machine's locale; Qt's own buttons too.
    void chineseCalendarsAndButtons()
    {
        // The default locale is checked first, so a failure here points to initTestCase rather
        // than to the date widgets.
        QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
        m_main->FindAction(QStringLiteral("Action14"))->trigger(); // 在职档案
        // value(0) yields null when no editor opened, and the next QVERIFY catches that instead of
        // a crash.
        auto* editor = Windows<TEmponEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);
        auto* birthday = editor->findChild<TqmNullableDateEdit*>(QStringLiteral("dtBirthday1"));
        QVERIFY(birthday);
        QCalendarWidget* calendar = birthday->Picker()->calendarWidget();
        QCOMPARE(birthday->Picker()->locale().name(), QStringLiteral("zh_CN"));
        QCOMPARE(calendar->locale().name(), QStringLiteral("zh_CN"));
        QCOMPARE(calendar->firstDayOfWeek(), Qt::Monday);
        // In QLocale::dayName, day 1 is Monday.
        QCOMPARE(calendar->locale().dayName(1, QLocale::ShortFormat), QStringLiteral("周一"));
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));

        // The calendar as the user sees it drop down.
        birthday->SetAsDate(QDate(1990, 3, 7));
        // Clicking 6 pixels inside the right edge at half height aims at the drop-down button; the
        // popup opens asynchronously, hence QTRY_VERIFY.
        QTest::mouseClick(birthday->Picker(), Qt::LeftButton, {},
                          QPoint(birthday->Picker()->width() - 6, birthday->Picker()->height() / 2));
        QTRY_VERIFY(calendar->isVisible());
        // Year 1990 shows the popup opened on the date just set rather than on today.
        QCOMPARE(calendar->yearShown(), 1990);
        SaveScreenshot(calendar->window(), QStringLiteral("calendar"));
        // Closing the popup keeps it from staying open into later tests.
        calendar->window()->close();
    }

    // A birthday typed into the profile editor is stored exactly as typed.
    void typedBirthdayIsStored_data()
    {
        // Three spellings of one day; each row must give 1990-03-07 after typing.
        AddColumnRows<QString>("typed", {{"dashes", "1990-03-07"}, {"slashes", "1990/3/7"}, {"digits", "19900307"}});
    }
    void typedBirthdayIsStored()
    {
        // The handler lives for the whole test, so it records the save's messages and supplies the
        // queued answer.
        QFETCH(QString, typed);
        TRecordingMessageHandler messages;
        auto* editor = OpenWindow<TEmponEditFrm>(QStringLiteral("Action14"));
        QVERIFY(editor);
        const int id = editor->Employee().Id;
        // A positive Id means the editor holds a stored employee, so the select below finds a row.
        QVERIFY(id > 0);
        auto* birthday = editor->findChild<TqmNullableDateEdit*>(QStringLiteral("dtBirthday1"));
        birthday->Picker()->setFocus();
        // Selecting all the text in the picker's inner line edit makes the typed keys replace the
        // shown date instead of being inserted into it.
        birthday->Picker()->findChild<QLineEdit*>()->selectAll();
        QTest::keyClicks(birthday->Picker(), typed);
        QCOMPARE(birthday->AsDate(), QVariant(QDate(1990, 3, 7)));
        // The sample person's identity number carries another birthday: keep the typed one.
        messages.QueueChoice(TMessageHandler::Answer::No);
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        // Modified still being true means the save did not go through; the last message is printed
        // to show why.
        QVERIFY2(!editor->Modified(), qPrintable(messages.Last()));
        // Reading the column straight from the database checks what was stored, not what the
        // editor shows.
        QCOMPARE(StoredValue(QStringLiteral("select Birthday from employee where Id=%1").arg(id)).toDate(),
                 QDate(1990, 3, 7));
    }

    // 文件, 人事, 工资, 工具, 窗口 and 帮助 stay in the menu bar with a list or an editor in
    // front; the window's own menus join them.
    void mainMenusStayWithAWindowInFront()
    {
        // The ampersands mark the mnemonic letters; action text carries them, so the expected
        // titles do too.
        const QStringList own{QStringLiteral("文件(&F)"), QStringLiteral("人事(&R)"), QStringLiteral("工资(&G)"),
                              QStringLiteral("工具(&T)"), QStringLiteral("窗口(&W)"), QStringLiteral("帮助(&H)")};
        // At this point only the desk is open.
        QCOMPARE(MenuTitles(m_main.get()), own); // the desk in front
        auto* list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        QVERIFY(list);
        QCOMPARE(m_main->MdiArea()->activeSubWindow()->widget(), list);
        QStringList withList = own;
        // The list's own menus are expected just before 窗口, in the order WindowMenus returns them;
        // at++ keeps that order while inserting.
        int at = int(withList.indexOf(QStringLiteral("窗口(&W)")));
        for (QMenu* menu : list->WindowMenus())
            withList.insert(at++, menu->title());
        QCOMPARE(MenuTitles(m_main.get()), withList);
        // The resize only shapes the screenshot.
        m_main->resize(1100, 700);
        SaveScreenshot(m_main.get(), QStringLiteral("menu-with-list"));
        // An entry of 人事 works from there.
        m_main->findChild<QMenu*>(QStringLiteral("PersonnelMenu1"))->actions().value(9)->trigger(); // 合同库
        QCOMPARE(m_main->MdiArea()->activeSubWindow()->widget()->windowTitle(), QStringLiteral("合同库"));
        QVERIFY(MenuTitles(m_main.get()).contains(QStringLiteral("人事(&R)")));
        QVERIFY(MenuTitles(m_main.get()).contains(QStringLiteral("工资(&G)")));

        // An editor in front.
        QVERIFY(OpenWindow<TEmponEditFrm>(QStringLiteral("Action14")));
        // With the editor in front only presence is checked, not the exact order of the bar.
        for (const QString& title : own)
            QVERIFY2(MenuTitles(m_main.get()).contains(title), qPrintable(title));
        // Closing every window keeps the desk and the menus.
        m_main->FindAction(QStringLiteral("CloseAllItem1"))->trigger();
        // The one sub-window left is the desk, which 全部关闭 does not close.
        QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
        QCOMPARE(MenuTitles(m_main.get()), own);
    }

    // The desk's round picture closes the desk and nothing else; 全部关闭 keeps the desk.
    void deskPictureClosesTheDeskOnly()
    {
        // QPointer turns null once the desk is deleted, which lets QTRY_VERIFY(!desk) below see
        // the close.
        QPointer<TgzDeskFrm> desk = Windows<TgzDeskFrm>(m_main->MdiArea()).value(0);
        QVERIFY(desk);
        auto* exit = desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnExit1"));
        QVERIFY(exit->Hint().contains(QStringLiteral("关闭并返回上一个界面")));
        m_main->FindAction(QStringLiteral("EmponListAction1"))->trigger();
        m_main->FindAction(QStringLiteral("CloseAllItem1"))->trigger();
        QVERIFY(desk);
        QVERIFY(Windows<TEmponListFrm>(m_main->MdiArea()).isEmpty());
        m_main->FindAction(QStringLiteral("EmponListAction1"))->trigger();
        // Bringing the desk in front while a list is open makes the click act on the desk with
        // another window present, so the test can confirm the list survives.
        m_main->MdiArea()->setActiveSubWindow(desk->SubWindow());
        QTest::mouseClick(exit, Qt::LeftButton);
        QTRY_VERIFY(!desk);
        // The main window and the database connection are still up, so the picture closed only the
        // desk.
        QVERIFY(m_main->isVisible());
        QVERIFY(AppDatabase().IsConnected());
        QCOMPARE(Windows<TEmponListFrm>(m_main->MdiArea()).size(), 1);
        // No stray title on the desk: its hint line greets the operator.
        desk = OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1"));
        QCOMPARE(desk->findChild<QLabel*>(QStringLiteral("lblHint1"))->text(),
                 QStringLiteral("sa: 您好! 欢迎您使用本系统."));
    }

    // The shortcut desktop opens from 窗口 and from its navigation entry, once.
    void shortcutDesktopIsReachable()
    {
        auto* window = m_main->findChild<QMenu*>(QStringLiteral("WindowMenu1"));
        QAction* entry = m_main->FindAction(QStringLiteral("Action35"));
        QVERIFY(window->actions().contains(entry));
        QCOMPARE(entry->text(), QStringLiteral("工资管理"));
        entry->trigger();
        // The menu entry opens exactly one shortcut desktop.
        QCOMPARE(Windows<TDesktopFrm>(m_main->MdiArea()).size(), 1);
        TqmListboxNav* nav = m_main->NavList();
        int row = -1;
        // Every row is scanned; if the title appeared twice the last match would win, and row
        // stays -1 when it is absent.
        for (int i = 0; i < nav->count(); ++i)
            if (nav->item(i)->text() == QStringLiteral("工资管理"))
                row = i;
        QVERIFY(row >= 0);
        // With the list in front, RunEntry has to bring the existing desktop forward; a count
        // still at 1 shows no second copy was made.
        m_main->FindAction(QStringLiteral("EmponListAction1"))->trigger();
        nav->RunEntry(row);
        QCOMPARE(Windows<TDesktopFrm>(m_main->MdiArea()).size(), 1);
        QVERIFY(dynamic_cast<TDesktopFrm*>(m_main->MdiArea()->activeSubWindow()->widget()));
        // The navigation list's selection follows the window that was brought forward.
        QCOMPARE(nav->currentRow(), row);
    }

    // 横向并排 stacks full-width windows; 竖向并排 puts full-height ones side by side.
    void tiling_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("rows");
        // rows true means full-width windows stacked top to bottom; false means full-height
        // windows side by side.
        QTest::newRow("横向并排") << "TileItem1" << true;
        QTest::newRow("竖向并排") << "TileVerticalItem1" << false;
    }
    void tiling()
    {
        QFETCH(QString, item);
        QFETCH(bool, rows);
        // A fixed main window size gives the tiled area the same shape on any screen.
        m_main->resize(1200, 800);
        m_main->FindAction(QStringLiteral("EmponListAction1"))->trigger();
        m_main->FindAction(QStringLiteral("EmpoffListAction1"))->trigger();
        const QList<QMdiSubWindow*> windows = m_main->MdiArea()->subWindowList();
        // The desk plus the two lists makes three sub-windows.
        QCOMPARE(windows.size(), 3);
        m_main->findChild<QAction*>(item)->trigger();
        // Window sizes are compared against the viewport, the part of the area that tiling fills.
        const QSize area = m_main->MdiArea()->viewport()->size();
        int covered = 0;
        QSet<int> starts;
        for (QMdiSubWindow* w : windows) {
            QVERIFY(!w->isMaximized());
            if (rows) {
                QCOMPARE(w->geometry().left(), 0);
                QCOMPARE(w->width(), area.width());
                covered += w->height();
                starts.insert(w->geometry().top());
            } else {
                QCOMPARE(w->geometry().top(), 0);
                QCOMPARE(w->height(), area.height());
                covered += w->width();
                starts.insert(w->geometry().left());
            }
        }
        // Each window spans the full other direction and starts at a distinct edge, and together
        // they add up to exactly the viewport's height (or width); for example, a 600-pixel
        // viewport split into rows of 200 gives covered 600 and starts 0, 200 and 400.
        QCOMPARE(covered, rows ? area.height() : area.width());
        QCOMPARE(starts.size(), 3);
    }

    // The windows the desk opens are named in the navigation list.
    void deskWindowsGetNavigationEntries_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("title");
        // Each row names a desk button and part of the title of the window it opens; contains is
        // used because a title may carry more text, as the last row's fragment shows.
        QTest::newRow("合同") << "imgBtnHeTong1"
                              << "合同库";
        QTest::newRow("月份工资统计表") << "imgBtnDeptCount1"
                                        << "月工资统计表";
        QTest::newRow("工资记录明细表") << "imgBtnAccountablemp1"
                                        << "的工资表";
    }
    void deskWindowsGetNavigationEntries()
    {
        QFETCH(QString, button);
        QFETCH(QString, title);
        TRecordingMessageHandler messages;
        auto* desk = Windows<TgzDeskFrm>(m_main->MdiArea()).value(0);
        QTest::mouseClick(desk->findChild<TqmImgBtn*>(button), Qt::LeftButton);
        QWidget* opened = m_main->MdiArea()->activeSubWindow()->widget();
        QVERIFY2(opened->windowTitle().contains(title), qPrintable(opened->windowTitle()));
        const int row = m_main->NavList()->EntryOf(opened);
        // A negative row would mean the opened window has no navigation entry.
        QVERIFY(row >= 0);
        QVERIFY(!m_main->NavList()->NavItem(row)); // its own entry, not a fixed one
    }

    // Without a browser the help pages and text files show in the program's help window.
    void helpWithoutABrowser_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shows");
        QTest::newRow("帮助文件") << "HelpFileItem1"
                                  << "main.htm";
        QTest::newRow("常见问题") << "FaqItem1"
                                  << "faq.htm";
        QTest::newRow("自述文件") << "ReadmeItem1"
                                  << "readme.txt";
        QTest::newRow("最新功能") << "WhatsNewItem1"
                                  << "whatsnew.txt";
    }
    void helpWithoutABrowser()
    {
        QFETCH(QString, item);
        QFETCH(QString, shows);
        TRecordingMessageHandler messages;
        QList<QUrl> asked;
        // The opener records each URL and returns false, as if no browser took it, which makes the
        // program fall back to its own help window.
        TaFrm::SetDocumentOpener([&](const QUrl& url) {
            asked << url;
            return false;
        });
        m_main->findChild<QAction*>(item)->trigger();
        // A single trigger asks the opener exactly once.
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked[0].toLocalFile().endsWith(shows));
        THelpBrowserFrm* help = THelpBrowserFrm::Current();
        QVERIFY(help && help->isVisible());
        QVERIFY(!help->testAttribute(Qt::WA_QuitOnClose)); // the program still ends with its main window
        QVERIFY(!help->Browser()->toPlainText().trimmed().isEmpty());
        // .htm pages are checked by the browser's loaded source; text files by the window title,
        // which is 帮助 - followed by the file name.
        if (shows.endsWith(QLatin1String(".htm")))
            QVERIFY(help->Browser()->source().toLocalFile().endsWith(shows));
        else
            QCOMPARE(help->windowTitle(), QStringLiteral("帮助 - ") + shows);
        // Falling back happens silently, without any message box.
        QVERIFY(messages.Messages().isEmpty());
        // With a browser the help window is not needed.
        delete help;
        // With an opener that reports success, the program must not open its own help window.
        TaFrm::SetDocumentOpener([](const QUrl&) { return true; });
        m_main->findChild<QAction*>(item)->trigger();
        QVERIFY(!THelpBrowserFrm::Current());
    }

    // A Tools link that does not start is said; the editor offers the browser, not a program.
    void linksThatCannotStartAreSaid()
    {
        TRecordingMessageHandler messages;
        // Every URL opening fails, so the web link has to report its failure.
        TLink::SetUrlOpener([](const QUrl&) { return false; });
        TLink web;
        web.Title = QStringLiteral("公司网站");
        // kWebFile marks a web link, whose address in lpParameters appears in the failure message
        // checked below.
        web.lpFile = TLink::kWebFile;
        web.lpParameters = QStringLiteral("http://hr.example.org/");
        web.InsertLink();
        TLink program;
        program.Title = QStringLiteral("旧程序");
        // A path that does not exist makes starting the program fail.
        program.lpFile = QStringLiteral("/nonexistent/old.exe");
        program.InsertLink();
        // The Tools menu is rebuilt so the new links appear as LinkItem actions named by the Id
        // each one received from InsertLink.
        m_main->RebuildToolsMenu();
        m_main->findChild<QAction*>(QStringLiteral("LinkItem%1").arg(web.Id))->trigger();
        QVERIFY2(messages.Last().contains(QStringLiteral("无法打开网址 http://hr.example.org/")),
                 qPrintable(messages.Last()));
        m_main->findChild<QAction*>(QStringLiteral("LinkItem%1").arg(program.Id))->trigger();
        QVERIFY2(messages.Last().contains(QStringLiteral("无法启动 /nonexistent/old.exe")),
                 qPrintable(messages.Last()));

        // These are filled in by the nested handlers while the modal loops run, and checked only
        // after the dialogs close.
        QString fileBox;
        bool hintsWhole = true;
        bool folderOffered = false;
        // The outer handler answers the Tools dialog; the inner handler is registered before
        // Button2 is clicked, because that click opens the link editor modally and the handler has
        // to be waiting.
        AnswerNextModal([&](QWidget* tools) {
            auto* list = tools->findChild<QListWidget*>(QStringLiteral("ListBox1"));
            // Selecting the first row gives Button2 an existing link to edit.
            list->setCurrentRow(0);
            SaveScreenshot(tools, QStringLiteral("tools"));
            // The hints beside the buttons wrap within their column, none cut off.
            for (QLabel* hint : tools->findChildren<QLabel*>())
                if (hint->wordWrap())
                    hintsWhole = hintsWhole && hint->height() >= hint->heightForWidth(hint->width());
            AnswerNextModal([&](QWidget* editor) {
                fileBox = editor->findChild<QLineEdit*>(QStringLiteral("edtFile"))->text();
                // folderOffered first records that Button2 is disabled for the web link, then also
                // requires it to be enabled with an empty file box once RadioButton2 is chosen.
                folderOffered = !editor->findChild<QPushButton*>(QStringLiteral("Button2"))->isEnabled();
                editor->findChild<QRadioButton*>(QStringLiteral("RadioButton2"))->setChecked(true);
                folderOffered = folderOffered &&
                                editor->findChild<QPushButton*>(QStringLiteral("Button2"))->isEnabled() &&
                                editor->findChild<QLineEdit*>(QStringLiteral("edtFile"))->text().isEmpty();
                // Switching back to RadioButton1 before OK saves the link as a web link again, as
                // the final check confirms.
                editor->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(true);
                editor->findChild<QPushButton*>(QStringLiteral("OkBtn1"))->click();
            });
            tools->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            // CloseBtn1 ends the Tools dialog's modal loop, so the trigger below returns.
            tools->findChild<QPushButton*>(QStringLiteral("CloseBtn1"))->click();
        });
        m_main->findChild<QAction*>(QStringLiteral("ToolsConfigItem1"))->trigger();
        QVERIFY(hintsWhole);
        // A document, folder or program link may name a folder (opened by the file manager).
        QVERIFY(folderOffered);
        QVERIFY2(!fileBox.contains(QStringLiteral("IEXPLORE"), Qt::CaseInsensitive), qPrintable(fileBox));
        QVERIFY(fileBox.contains(QStringLiteral("浏览器")));
        // Saved again from the editor, it stays a web link.
        QCOMPARE(StoredValue(QStringLiteral("select lpFile from link where Id=%1").arg(web.Id)).toString(),
                 TLink::kWebFile);
    }

    // The first start shows the main window maximised; later starts as it was left. The
    // login dialog is centred on the screen.
    void mainWindowOpensAsLeft()
    {
        // availableGeometry leaves out task bars and docks; the login dialog's centre is compared
        // with its centre.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // A fresh temporary folder holds no saved geometry, which makes this a first start.
        QTemporaryDir config;
        auto main = std::make_unique<TmainFrm>();
        QPoint loginCentre;
        AnswerNextModal([&](QWidget* dialog) { loginCentre = dialog->geometry().center(); });
        AnswerLogin();
        QVERIFY(main->Login(config.path()));
        // A Manhattan distance of up to 2 allows for rounding: an offset of (1,1) passes, while
        // (2,1) fails.
        QVERIFY((loginCentre - screen.center()).manhattanLength() <= 2);
        main->ShowAsLeft();
        QVERIFY(main->isMaximized());
        SaveScreenshot(main.get(), QStringLiteral("main-first-start"));
        main->showNormal();
        main->setGeometry(60, 50, 900, 620);
        main->close(); // the exit sequence keeps the size (and closes the connection)
        // After closing, the configuration holds a saved geometry for the next start.
        QVERIFY(!TDBConfiger(config.path()).MainWindowGeometry().isEmpty());
        main.reset();

        main = StartMainWindow(config.path(), 2);
        QVERIFY(main);
        // Hiding first makes ShowAsLeft the call that shows the window.
        main->hide();
        main->ShowAsLeft();
        QVERIFY(!main->isMaximized());
        // The size comes back as the 900 by 620 set before closing, not maximised.
        QCOMPARE(main->size(), QSize(900, 620));
        StopMainWindow(main);
    }

    // Headings of pixel-sized fonts are larger than the text around them, and no font is
    // asked for a size below 0.
    void headingsGrow()
    {
        // failOnWarning fails the test on any Qt warning that matches the pattern, which is how a
        // font asked for a size of 0 or less is caught.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Point size <= 0")));
        TTipsFrm tips;
        auto* heading = tips.findChild<QLabel*>(QStringLiteral("lblHeading1"));
        // QFont::pixelSize is -1 for a font sized in points, so this comparison only passes when
        // the heading has a real pixel size.
        QVERIFY(heading->font().pixelSize() > tips.font().pixelSize());
        QVERIFY(heading->font().bold());
        TaboutFrm about;
        // The dialog is shown so the screenshot has its laid-out sizes.
        about.show();
        SaveScreenshot(&about, QStringLiteral("about"));
        auto* product = about.findChild<QLabel*>(QStringLiteral("lblProduct1"));
        QVERIFY(product->font().pixelSize() > about.font().pixelSize());
        TEmployeeImporterFrm importer;
        QLabel* welcome = nullptr;
        // The welcome label is found by its text, since no object name is used for it.
        for (QLabel* label : importer.findChildren<QLabel*>())
            if (label->text() == QStringLiteral("欢迎使用数据导入向导。"))
                welcome = label;
        QVERIFY(welcome);
        QVERIFY(welcome->font().bold());
        // QFontInfo resolves the size actually used, so this comparison works whether the fonts
        // were set in points or pixels.
        QVERIFY(QFontInfo(welcome->font()).pixelSize() > QFontInfo(importer.font()).pixelSize());
    }

    // The web site and the support QQ number come from cfg.ini; neither shows when not set.
    void supportLinesFromConfiguration()
    {
        TRecordingMessageHandler messages;
        const TProductInfo before = ProductInfo();
        // The scope guard restores the product info on any exit, including the early return of a
        // failed QVERIFY.
        const auto restore = qScopeGuard([before] { SetProductInfo(before); });
        // The sender always fails, so the feedback form shows its failure message without any
        // network traffic.
        THttper::SetSender([](const QUrl&, const QByteArray&, int, QByteArray&) { return false; });
        QFile ini(m_config.path() + QStringLiteral("/cfg.ini"));
        // Append keeps the rest of cfg.ini and adds a feedback section that the form must read.
        QVERIFY(ini.open(QIODevice::Append));
        ini.write("[feedback]\nurl=http://127.0.0.1:9/back.asp\n");
        ini.close();
        // Two rounds: first with the site and QQ both empty, then with both set.
        for (const auto& [site, qq] : {std::pair{QString(), QString()},
                                       std::pair{QStringLiteral("https://hr.example.org/"), QStringLiteral("12345")}}) {
            SetProductInfo(WithSupport(site, qq));
            TaboutFrm about;
            auto* siteLabel = about.findChild<QLabel*>(QStringLiteral("lblSite1"));
            // The site label exists only when a site is set.
            QCOMPARE(siteLabel != nullptr, !site.isEmpty());
            if (siteLabel)
                QVERIFY(siteLabel->text().contains(site));
            // Clearing the recorded messages makes Last refer to this round's message.
            messages.Clear();
            TFeedbackFrm form(nullptr, m_config.path());
            QCOMPARE(form.Address(), QStringLiteral("http://127.0.0.1:9/back.asp"));
            form.findChild<QPushButton*>(QStringLiteral("OkBtn1"))->click();
            QVERIFY(messages.Last().contains(QStringLiteral("发送失败")));
            QCOMPARE(messages.Last().contains(QStringLiteral("QQ")), !qq.isEmpty());
            if (!qq.isEmpty())
                QVERIFY(messages.Last().contains(qq));
            // This fixed number must not appear in the failure message in either round.
            QVERIFY(!messages.Last().contains(QStringLiteral("800012345")));
        }
        // SetProductInfo changed only the values in memory, so loading from the file still gives
        // an empty site and QQ.
        const TProductInfo loaded = TProductInfo::Load(m_config.path());
        QVERIFY(loaded.webSite.isEmpty() && loaded.supportQQ.isEmpty());
        QVERIFY(ini.open(QIODevice::Append));
        // Once a support section is appended, Load reads both values from it.
        ini.write("[support]\nwebsite=https://hr.example.org/\nqq=12345\n");
        ini.close();
        QCOMPARE(TProductInfo::Load(m_config.path()).webSite, QStringLiteral("https://hr.example.org/"));
        QCOMPARE(TProductInfo::Load(m_config.path()).supportQQ, QStringLiteral("12345"));
    }

    // The restarted program is told why and keeps the rest of its command line.
    void restartArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("restarted");
        // Without other arguments, only the reason pair is added.
        QTest::newRow("plain") << QStringList{} << QStringList{"--restarted", "restore"};
        QTest::newRow("database kept") << QStringList{"--database", "/tmp/a.db"}
                                       << QStringList{"--database", "/tmp/a.db", "--restarted", "restore"};
        // An earlier --restarted and its value are dropped, the other arguments keep their order,
        // and the new pair goes at the end.
        QTest::newRow("earlier reason replaced") << QStringList{"--restarted", "clearing", "-style", "fusion"}
                                                 << QStringList{"-style", "fusion", "--restarted", "restore"};
        // The --restarted=value form is removed as well.
        QTest::newRow("with =") << QStringList{"--restarted=clearing"} << QStringList{"--restarted", "restore"};
    }
    void restartArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, restarted);
        QCOMPARE(TApplicationRunner::RestartArguments(arguments,
                                                      TProgramRestart::ReasonKey(TProgramRestart::Reason::Restore)),
                 restarted);
        // Known reason keys give a notice after restart; an unknown key such as x gives an empty
        // one.
        QVERIFY(
            !TProgramRestart::NoticeAfterRestart(TProgramRestart::ReasonOfKey(QStringLiteral("restore"))).isEmpty());
        QVERIFY(
            !TProgramRestart::NoticeAfterRestart(TProgramRestart::ReasonOfKey(QStringLiteral("clearing"))).isEmpty());
        QVERIFY(TProgramRestart::NoticeAfterRestart(TProgramRestart::ReasonOfKey(QStringLiteral("x"))).isEmpty());
    }
};

// QTEST_MAIN creates the application object and runs every slot; the moc include that follows is
// needed because this .cpp defines a Q_OBJECT class.
QTEST_MAIN(TestShellBehaviour)
#include "tst_shellbehaviour.moc"
