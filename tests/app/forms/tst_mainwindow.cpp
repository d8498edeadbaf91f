/*
 * Drives the real main window through login and its menus, on a fresh SQLite database for each
 * test function. init connects, registers the option pages, shows the window and logs in as sa;
 * cleanup closes the child windows and destroys the window. Every modal dialog is answered by a
 * callback queued with AnswerNextModal before the action that opens it, and nested answers are
 * queued inside outer ones for dialogs opened from dialogs. The functions cover the date line,
 * re-login and refused rights, the first administrator password on each engine, the window menu
 * and navigation panel, operator editing, pick lists, password change and department settings.
 */
#include "app/forms/TApplicationRunner.h"
#include "app/forms/TLoginFrm.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "security/TOperator.h"
#include "security/TOperatorSet.h"
#include "security/TPasswordHash.h"
#include "settings/TPickListSet.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TqmListboxNav.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Answers the login dialog with a name and password and presses OK.
void AnswerLogin(const QString& login, const QString& password)
{
    // Captures by value because the callback runs later, once Login shows the dialog.
    AnswerNextModal([login, password](QWidget* dialog) {
        auto* name = FindChild<QComboBox>(dialog, "edtLoginId1");
        name->setCurrentText(login);
        FindChild<QLineEdit>(dialog, "edtPassword1")->setText(password);
        // Called before OK so that sa's empty password does not leave a question open that would
        // hold up the login.
        PutOffAdminPassword();
        QTest::mouseClick(FindChild<QPushButton>(dialog, "OkBtn1"), Qt::LeftButton);
    });
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Closes the pick lists before reconnecting, so nothing loaded from the previous
        // function's database is kept.
        PickLists().Close();
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        TApplicationRunner::RegisterShellOptionPages();
        m_main = std::make_unique<TmainFrm>();
        m_main->show();
        // Queued before Login, which shows the login dialog modally.
        AnswerLogin(QStringLiteral("sa"), QString());
        // The configuration folder is a member, so every test function of the object shares it.
        QVERIFY(m_main->Login(m_config.path()));
    }
    void cleanup()
    {
        // Child windows are closed before the main window is destroyed.
        m_main->CloseChildWindows();
        m_main.reset();
    }

    void dateLine_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("line");
        QTest::newRow("Saturday in 2008")
            << QDate(2008, 3, 15) << "sa, 今天是: 2008年03月15日 星期六  农历: 戊子 鼠年 二月初八";
        QTest::newRow("solar term") << QDate(2008, 1, 6) << "sa, 今天是: 2008年01月06日 星期日  农历: 戊子 鼠年 小 寒";
        // A date outside the lunar tables yields the line without its lunar part.
        QTest::newRow("outside the tables") << QDate(2051, 1, 1) << "sa, 今天是: 2051年01月01日 星期日";
    }
    void dateLine()
    {
        QFETCH(QDate, date);
        QFETCH(QString, line);
        QCOMPARE(TmainFrm::DateLine(QStringLiteral("sa"), date), line);
    }

    void loginShowsOperatorAndDesk()
    {
        QVERIFY(m_main->DateLabel()->text().startsWith(QStringLiteral("sa, 今天是: ")));
        QVERIFY(m_main->DateLabel()->text().contains(QStringLiteral("农历: ")));
        // After login exactly one sub-window is open, the desk.
        QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
        QCOMPARE(m_main->MdiArea()->subWindowList().first()->widget()->objectName(), QStringLiteral("gzDeskFrm"));
    }

    void reloginAsAnotherOperator()
    {
        TOperatorSet operators;
        // The new operator holds right 10000, which is used below to log in and to be refused
        // Action2.
        operators.AddOperator(QStringLiteral("li"), QStringLiteral("Pw1"), QStringLiteral(",10000,"), {}, {},
                              QStringLiteral("李"));
        // A second window besides the desk.
        m_main->FindAction(QStringLiteral("DesktopAction1"))->trigger();
        // Triggering the desk action again does not add a second desk.
        QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1); // the desk is single
        // A plain extra sub-window, which the re-login must close.
        m_main->MdiArea()->addSubWindow(new QWidget)->show();
        QCOMPARE(m_main->MdiArea()->subWindowList().size(), 2);

        // A wrong password keeps the dialog open; then the right one logs in.
        AnswerNextModal([](QWidget* dialog) {
            FindChild<QComboBox>(dialog, "edtLoginId1")->setCurrentText(QStringLiteral("li"));
            auto* password = FindChild<QLineEdit>(dialog, "edtPassword1");
            // Differs from the stored "Pw1" only in case, so the comparison is case-sensitive.
            password->setText(QStringLiteral("pw1"));
            QTest::mouseClick(FindChild<QPushButton>(dialog, "OkBtn1"), Qt::LeftButton);
            QVERIFY(dialog->isVisible());
            // After a refused password the dialog stays open with the typed text selected, ready
            // to be overwritten.
            QCOMPARE(password->selectedText(), QStringLiteral("pw1"));
            password->setText(QStringLiteral("Pw1"));
            QTest::mouseClick(FindChild<QPushButton>(dialog, "OkBtn1"), Qt::LeftButton);
        });
        // Action7 runs the re-login; once it succeeds, the extra window is gone and a fresh desk
        // is the only sub-window.
        m_main->FindAction(QStringLiteral("Action7"))->trigger();
        QCOMPARE(CurrentOperator().LoginId, QStringLiteral("li"));
        QVERIFY(m_main->DateLabel()->text().startsWith(QStringLiteral("li, 今天是: ")));
        QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1); // every window closed, a new desk

        // A refused action says so with the right's number and does nothing else.
        TRecordingMessageHandler messages;
        // li lacks this right, so only the message is recorded.
        m_main->FindAction(QStringLiteral("Action2"))->trigger();
        QCOMPARE(messages.Messages(),
                 QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(100001).\t")});

        // A cancelled re-login changes nothing.
        AnswerNextModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QVERIFY(!m_main->Login(m_config.path()));
        QCOMPARE(CurrentOperator().LoginId, QStringLiteral("li"));
        QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
    }

    // "sa" with the delivered empty password is asked for a new one at login: on the embedded
    // file it can be put off (and is asked again), on a server the login waits for it; a
    // short or mistyped password is refused; once set, the empty password no longer logs in
    // and the question is gone.
    void administratorPasswordAtFirstLogin_data() { TTestDatabase::AddEngineRows(); }
    void administratorPasswordAtFirstLogin()
    {
        QFETCH(QString, engine);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));
        // Every engine except the embedded SQLite file counts as a server.
        const bool server = engine != QLatin1String("sqlite");
        TRecordingMessageHandler messages;
        // Logs in with the password; the administrator's question, when it comes, is handed
        // to `answer`. Esc ends a login dialog still open afterwards.
        const auto login = [this](const QString& password, const std::function<void(QWidget*)>& answer) {
            // The question's watcher may outlive this login (when no question comes): it then
            // leaves later questions alone.
            auto asked = std::make_shared<bool>(false);
            auto running = std::make_shared<bool>(true);
            TLoginFrm dialog(m_config.path());
            // Capturing by reference is possible here because dialog.exec() below runs this
            // callback before the lambda returns.
            AnswerNextModal([&](QWidget* shown) {
                FindChild<QComboBox>(shown, "edtLoginId1")->setCurrentText(QStringLiteral("sa"));
                FindChild<QLineEdit>(shown, "edtPassword1")->setText(password);
                AnswerModalNamed(
                    QStringLiteral("AdminPasswordFrm"),
                    [asked, running, answer](QWidget* question) {
                        if (!*running)
                            return;
                        *asked = true;
                        answer(question);
                    },
                    5000);
                QTest::mouseClick(FindChild<QPushButton>(shown, "OkBtn1"), Qt::LeftButton);
                // A refused login leaves the dialog open, and Escape closes it so that exec
                // returns.
                if (shown->isVisible())
                    QTest::keyClick(shown, Qt::Key_Escape);
            });
            const bool accepted = dialog.exec() == QDialog::Accepted;
            *running = false;
            return std::pair{accepted, *asked};
        };
        const auto putOff = [](QWidget* question) {
            auto* cancel = FindChild<QPushButton>(question, "CancelBtn1");
            // On the embedded file the question can be put off, so its cancel button reads 以后再说.
            QCOMPARE(cancel->text(), QStringLiteral("以后再说"));
            cancel->click();
        };
        const auto refuse = [](QWidget* question) {
            auto* cancel = FindChild<QPushButton>(question, "CancelBtn1");
            // On a server the same button reads 取消 and refuses the login.
            QCOMPARE(cancel->text(), QStringLiteral("取消"));
            cancel->click();
        };
        // Two rounds show that putting off or refusing does not stop the question from coming
        // again.
        for (int time = 0; time < 2; ++time) {
            const auto [accepted, asked] = login(QString(), server ? std::function(refuse) : std::function(putOff));
            QVERIFY(asked);
            QCOMPARE(accepted, !server);
        }
        if (server)
            QCOMPARE(messages.Messages().filter(QStringLiteral("必须先为管理员 sa 设置密码")).size(), 2);

        const auto setPassword = [&messages](QWidget* question) {
            auto* fresh = FindChild<QLineEdit>(question, "edtNew1");
            auto* again = FindChild<QLineEdit>(question, "edtConfirm1");
            auto* ok = FindChild<QPushButton>(question, "OkBtn1");
            for (const auto& [typed, confirmed] :
                 {std::pair{"abc", "abc"}, std::pair{"secret1", "secret2"}, std::pair{"secret1", "secret1"}}) {
                fresh->setText(QString::fromLatin1(typed));
                again->setText(QString::fromLatin1(confirmed));
                ok->click();
            }
            QVERIFY(messages.Messages().filter(QStringLiteral("至少要有 6 个字符")).size() == 1);
            QVERIFY(messages.Messages().filter(QStringLiteral("两次输入的新密码不一样")).size() == 1);
        };
        QCOMPARE(login(QString(), setPassword), std::pair(true, true));
        const QString stored =
            StoredValue(QStringLiteral("select [Password] from operator where LoginId='sa'")).toString();
        // The stored value is a hash that matches the new password, not the password itself.
        QVERIFY(TPasswordHash::Matches(stored, QStringLiteral("secret1")));
        // The empty password is now refused, and no question is asked.
        QCOMPARE(login(QString(), putOff), std::pair(false, false));
        QCOMPARE(login(QStringLiteral("secret1"), putOff), std::pair(true, false));
        QCOMPARE(CurrentOperator().LoginId, QStringLiteral("sa"));
        // Reconnects to SQLite so that cleanup and the next function find the default engine.
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
    }

    void windowMenuListsEachChildOnce()
    {
        auto* second = m_main->MdiArea()->addSubWindow(new QWidget);
        second->widget()->setWindowTitle(QStringLiteral("第二个"));
        second->show();
        QMenu* menu = m_main->findChild<QMenu*>(QStringLiteral("WindowMenu1"));
        for (int round = 0; round < 2; ++round) {
            // Emitting aboutToShow rebuilds the window list; doing it twice proves that entries
            // are replaced, not appended.
            emit menu->aboutToShow();
            QStringList titles;
            QStringList checked;
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String("WindowMenuItem")) {
                    titles << a->text();
                    if (a->isChecked())
                        checked << a->text();
                }
            QCOMPARE(titles.size(), 2);
            QVERIFY(titles.contains(QStringLiteral("桌面")) && titles.contains(QStringLiteral("第二个")));
            // Only the window in front is checked.
            QCOMPARE(checked.size(), 1);
        }
        // The panel is visible after login, so its menu item is checked.
        QVERIFY(m_main->findChild<QAction*>(QStringLiteral("NavBarItem1"))->isChecked());
    }

    // The entry of the window in front is marked; the navigation panel comes back as wide
    // as it was.
    void navigationFollowsTheActiveWindowAndKeepsItsWidth()
    {
        TqmListboxNav* nav = m_main->NavList();
        auto* second = new QWidget;
        second->setWindowTitle(QStringLiteral("第二个"));
        QMdiSubWindow* sub = m_main->MdiArea()->addSubWindow(second);
        sub->show();
        // Registers the plain widget with the navigation list so that activating its sub-window
        // can select the entry.
        m_main->AddNavEntry(second, QStringLiteral("第二个"));
        QMdiSubWindow* desk = m_main->MdiArea()->subWindowList().first();
        m_main->MdiArea()->setActiveSubWindow(desk);
        QCOMPARE(nav->currentItem()->text(), QStringLiteral("桌面"));
        m_main->MdiArea()->setActiveSubWindow(sub);
        QCOMPARE(nav->currentItem()->text(), QStringLiteral("第二个"));

        QWidget* panel = m_main->findChild<QWidget*>(QStringLiteral("NavPanel1"));
        auto* splitter = m_main->findChild<QSplitter*>(QStringLiteral("Splitter1"));
        splitter->setSizes({180, 600});
        // The width is read back because the splitter may adjust the requested sizes.
        const int width = splitter->sizes().first();
        QAction* item = m_main->findChild<QAction*>(QStringLiteral("NavBarItem1"));
        // Opening the menu brings the item's check state in line with the panel.
        emit m_main->findChild<QMenu*>(QStringLiteral("WindowMenu1"))->aboutToShow(); // the user opens 窗口
        QVERIFY(item->isChecked());
        item->trigger(); // hide
        QVERIFY(!panel->isVisible());
        item->trigger(); // show
        QVERIFY(panel->isVisible());
        QCOMPARE(splitter->sizes().first(), width);
    }

    void navigationEntryOpensTheSingleDesk()
    {
        TqmListboxNav* nav = m_main->NavList();
        // Five entries after login: the desk first, the employee database at row 2 and the
        // shortcut desktop at row 4.
        QCOMPARE(nav->count(), 5);
        QCOMPARE(nav->item(0)->text(), QStringLiteral("桌面"));
        QCOMPARE(nav->item(2)->text(), QStringLiteral("在职库"));
        QCOMPARE(nav->item(4)->text(), QStringLiteral("工资管理")); // the shortcut desktop
        m_main->CloseChildWindows();
        nav->RunEntry(0);
        // Running the desk entry twice after everything is closed still yields one window.
        nav->RunEntry(0);
        QCOMPARE(m_main->MdiArea()->subWindowList().size(), 1);
        nav->RunEntry(4);
        // The shortcut desktop is also single: running it twice adds only one window, and that
        // window becomes active.
        nav->RunEntry(4);
        QCOMPARE(m_main->MdiArea()->subWindowList().size(), 2);
        QCOMPARE(m_main->MdiArea()->activeSubWindow()->widget()->windowTitle(), QStringLiteral("桌面"));
        QVERIFY(m_main->MdiArea()->activeSubWindow()->widget()->inherits("TDesktopFrm"));
    }

    void operatorAdministration()
    {
        // The outer answer handles the operator list; the inner one, queued before btnAdd1 is
        // clicked, handles the editor it opens.
        AnswerNextModal([](QWidget* operators) {
            QCOMPARE(operators->objectName(), QStringLiteral("OperatorsFrm"));
            AnswerNextModal([operators](QWidget* editor) {
                TypeText(FindChild<QLineEdit>(editor, "edtUserId1"), QStringLiteral("wang"));
                TypeText(FindChild<QLineEdit>(editor, "edtName1"), QStringLiteral("王五"));
                FindChild<QLineEdit>(editor, "edtPassword1")->setText(QStringLiteral("x1"));
                FindChild<QLineEdit>(editor, "edtPassword2")->setText(QStringLiteral("x1"));
                auto* rights = FindChild<QListWidget>(editor, "CheckListBox1");
                for (int i = 0; i < rights->count(); ++i) {
                    // Rights are identified by their number stored in Qt::UserRole, not by the row
                    // text.
                    const int right = rights->item(i)->data(Qt::UserRole).toInt();
                    if (right == 13 || right == 9 || right == 10000)
                        rights->item(i)->setCheckState(Qt::Checked);
                }
                QTest::mouseClick(FindChild<QPushButton>(editor, "OkBtn1"), Qt::LeftButton);
                // Queued with a zero delay, so Escape reaches the operator list only after the
                // editor has closed and control is back in the list's event loop.
                QTimer::singleShot(0, operators, [operators] { QTest::keyClick(operators, Qt::Key_Escape); });
            });
            auto* list = FindChild<QListWidget>(operators, "ListView1");
            QCOMPARE(list->count(), 0); // "sa" is never listed
            // With no operator listed there is nothing to show properties for.
            QVERIFY(!FindChild<QPushButton>(operators, "btnProperties1")->isEnabled());
            QTest::mouseClick(FindChild<QPushButton>(operators, "btnAdd1"), Qt::LeftButton);
        });
        m_main->FindAction(QStringLiteral("Action2"))->trigger();
        // In the editor's order: 9 before 13, 10000 last.
        QCOMPARE(StoredValue(QStringLiteral("select Rights from operator where LoginId='wang'")).toString(),
                 QStringLiteral(",9,,13,,10000,"));
        // The password is stored as a hash, not as typed.
        QVERIFY(TPasswordHash::IsHash(
            StoredValue(QStringLiteral("select [Password] from operator where LoginId='wang'")).toString()));
    }

    void editorRefusesMismatchedPasswords()
    {
        TRecordingMessageHandler messages;
        AnswerNextModal([](QWidget* operators) {
            AnswerNextModal([operators](QWidget* editor) {
                TypeText(FindChild<QLineEdit>(editor, "edtUserId1"), QStringLiteral("zhao"));
                FindChild<QLineEdit>(editor, "edtPassword1")->setText(QStringLiteral("a"));
                FindChild<QLineEdit>(editor, "edtPassword2")->setText(QStringLiteral("b"));
                QTest::mouseClick(FindChild<QPushButton>(editor, "OkBtn1"), Qt::LeftButton);
                // Mismatched passwords keep the editor open and clear the first password field.
                QVERIFY(editor->isVisible());
                QVERIFY(FindChild<QLineEdit>(editor, "edtPassword1")->text().isEmpty());
                QTest::keyClick(editor, Qt::Key_Escape);
                // Escape reaches the list only after the editor's own Escape has closed it.
                QTimer::singleShot(0, operators, [operators] { QTest::keyClick(operators, Qt::Key_Escape); });
            });
            QTest::mouseClick(FindChild<QPushButton>(operators, "btnAdd1"), Qt::LeftButton);
        });
        m_main->FindAction(QStringLiteral("Action2"))->trigger();
        QVERIFY(messages.Messages().contains(QStringLiteral("\r\n两次输入的密码不一样,请重新输入.\t")));
        // A refused editor saves nothing.
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from operator where LoginId='zhao'")).toInt(), 0);
    }

    void pickListOptions()
    {
        const QString before = PickLists().ListByLabel(QStringLiteral("学历"));
        // Edit 民族, move to 学历, confirm: the new 民族 list is stored.
        AnswerNextModal([](QWidget* options) {
            auto* labels = FindChild<QListWidget>(FindChild<QWidget>(options, "fraPickList"), "ListBox1");
            auto* text = FindChild<QPlainTextEdit>(FindChild<QWidget>(options, "fraPickList"), "Memo1");
            // Row 0 is the 民族 list.
            labels->setCurrentRow(0);
            text->setFocus();
            text->setPlainText(QStringLiteral("汉族\n满族"));
            // Focus goes back to the labels before the row changes, so the edited text is kept
            // when another label is selected.
            labels->setFocus();
            labels->setCurrentRow(1);
            QTest::mouseClick(FindChild<QPushButton>(options, "OkBtn1"), Qt::LeftButton);
        });
        m_main->FindAction(QStringLiteral("Action4"))->trigger();
        // Lines typed with \n are stored separated by \r\n.
        QCOMPARE(StoredValue(QStringLiteral("select List from options where [Label]='民族'")).toString(),
                 QStringLiteral("汉族\r\n满族"));

        // Cancel leaves the stored list as it was.
        AnswerNextModal([](QWidget* options) {
            auto* labels = FindChild<QListWidget>(FindChild<QWidget>(options, "fraPickList"), "ListBox1");
            labels->setCurrentRow(1);
            auto* text = FindChild<QPlainTextEdit>(FindChild<QWidget>(options, "fraPickList"), "Memo1");
            text->setFocus();
            text->setPlainText(QStringLiteral("博士"));
            labels->setFocus();
            // Cancel discards the edited 学历 list in both the database and the in-memory pick
            // lists.
            QTest::mouseClick(FindChild<QPushButton>(options, "CancelBtn1"), Qt::LeftButton);
        });
        m_main->FindAction(QStringLiteral("Action4"))->trigger();
        QCOMPARE(StoredValue(QStringLiteral("select List from options where [Label]='学历'")).toString(), before);
        QCOMPARE(PickLists().ListByLabel(QStringLiteral("学历")), before);
    }

    void changePassword()
    {
        TRecordingMessageHandler messages;
        // A wrong current password: said, and the dialog comes again; then the change.
        AnswerNextModal([&](QWidget* dialog) {
            FindChild<QLineEdit>(dialog, "edtCurrent1")->setText(QStringLiteral("wrong"));
            FindChild<QLineEdit>(dialog, "edtNew1")->setText(QStringLiteral("Neu"));
            FindChild<QLineEdit>(dialog, "edtConfirm1")->setText(QStringLiteral("Neu"));
            // Queued inside the first answer, because the same dialog opens again after the wrong
            // password is refused.
            AnswerNextModal([](QWidget* again) {
                // An empty current password is correct here because sa's password in the fresh
                // database is empty.
                FindChild<QLineEdit>(again, "edtCurrent1")->setText(QString());
                FindChild<QLineEdit>(again, "edtNew1")->setText(QStringLiteral("Neu"));
                FindChild<QLineEdit>(again, "edtConfirm1")->setText(QStringLiteral("Neu"));
                QTest::mouseClick(FindChild<QPushButton>(again, "OkBtn1"), Qt::LeftButton);
            });
            QTest::mouseClick(FindChild<QPushButton>(dialog, "OkBtn1"), Qt::LeftButton);
        });
        m_main->FindAction(QStringLiteral("Action6"))->trigger();
        QVERIFY(messages.Messages().contains(QStringLiteral("\r\n当前密码验证失败,请确认并重新输入.\t")));
        // The last message confirms the change; the new password is then verified against the
        // stored record.
        QCOMPARE(messages.Last(), QStringLiteral("\r\n密码更改成功! 下次登陆时请使用新密码.\t"));
        TOperator sa;
        sa.LoadByLoginId(QStringLiteral("sa"));
        QVERIFY(sa.CheckPassword(QStringLiteral("Neu")));
    }

    void departmentSettingsOpenThePickerWithRightEleven()
    {
        TRecordingMessageHandler messages;
        AppDatabase().ExecCommand(QStringLiteral("insert into department(Code,Name) values('01','总部')"));
        QString opened;
        bool pickEnabled = true;
        QString firstDepartment;
        AnswerNextModal([&](QWidget* dialog) {
            opened = dialog->objectName();
            pickEnabled = FindChild<QPushButton>(dialog, "btnPick1")->isEnabled();
            // The department shows under the tree's top item as "code-name".
            firstDepartment = FindChild<QTreeWidget>(dialog, "TreeView1")->topLevelItem(0)->child(0)->text(0);
            QTest::mouseClick(FindChild<QPushButton>(dialog, "btnClose1"), Qt::LeftButton);
        });
        m_main->FindAction(QStringLiteral("Action3"))->trigger();
        QCOMPARE(opened, QStringLiteral("DeptPickFrm"));
        // Opened for maintenance only, so there is nothing to pick and the pick button is
        // disabled.
        QVERIFY(!pickEnabled); // maintenance only: nothing to pick for
        QCOMPARE(firstDepartment, QStringLiteral("01-总部"));
        QVERIFY(messages.Messages().isEmpty());

        TOperator& clerk = CurrentOperator();
        // The current operator is replaced by an operator without right 11, so the same action is
        // refused with that number and nothing opens.
        clerk = TOperator();
        clerk.LoginId = QStringLiteral("clerk");
        clerk.Rights = QStringLiteral(",9,10,");
        m_main->FindAction(QStringLiteral("Action3"))->trigger();
        QCOMPARE(messages.Messages(),
                 QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(11).\t")});
    }

private:
    QTemporaryDir m_config;
    std::unique_ptr<TmainFrm> m_main;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
