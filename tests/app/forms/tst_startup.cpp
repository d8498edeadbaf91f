/*
 * Exercises application start-up: the product title and build text read from cfg.ini, the
 * connection, login and exit paths of TApplicationRunner, and the start-up data loaders.
 * TScriptedPrompt stands in for the connection prompt, handing out scripted connection strings and
 * dialog answers while counting how often the settings dialog is asked for. One exit step
 * registered in initTestCase counts each run of the exit sequence and notes how many child windows
 * the main window still had, so tests compare the counter before and after. The last test
 * registers loaders that stay registered, so it must run after the others.
 */
#include "app/TConnectionPrompt.h"
#include "app/TProductInfo.h"
#include "app/TStartupData.h"
#include "app/forms/TApplicationRunner.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "data/TEntitySet.h"
#include "data/TQmError.h"
#include "maintenance/TProgramRestart.h"
#include "personnel/TDepartmentSet.h"
#include "security/TOperator.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TestBytes.h"
#include "support/forms/TModalAnswer.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <stdexcept>

namespace {

// Hands out the given connection strings in turn and answers the dialog as told.
class TScriptedPrompt : public TConnectionPrompt
{
public:
    // The shown counter is owned by the caller and must outlive the prompt.
    TScriptedPrompt(QStringList strings, QList<bool> answers, int* shown)
        : m_strings(std::move(strings)), m_answers(std::move(answers)), m_shown(shown)
    {
    }
    // Each call takes the next string; once the list is used up it returns an empty string.
    QString ConnectionString() override { return m_strings.isEmpty() ? QString() : m_strings.takeFirst(); }
    bool AskForSettings() override
    {
        ++*m_shown;
        // Each call counts one showing of the dialog; once the answers run out it answers false.
        return m_answers.isEmpty() ? false : m_answers.takeFirst();
    }

private:
    QStringList m_strings;
    QList<bool> m_answers;
    int* m_shown;
};

// Accumulates over the whole run, which is why tests compare against a value taken just before.
int g_exitSteps = 0;
// Stays -1 until the exit step has run once.
int g_childrenOpenAtExitStep = -1;

// A fresh SQLite database with one department, not held open: the connection string start-up is given.
QString FreshDatabaseWithADepartment()
{
    // Returns an empty string if the fresh database cannot be made, which callers check; the probe
    // disconnects so the runner opens the database by itself.
    TDatabase probe;
    if (!TTestDatabase::ConnectFresh(probe, QStringLiteral("sqlite")))
        return QString();
    probe.ExecCommand(QStringLiteral("insert into department(Code,Name) values('01','总部')"));
    probe.SetConnected(false);
    return TTestDatabase::ConnectionString(QStringLiteral("sqlite"));
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Registered once per run, so one exit sequence raises g_exitSteps by exactly one; it
        // looks through the top-level widgets for the main window and notes its number of child
        // windows.
        TmainFrm::AddExitStep([] {
            ++g_exitSteps;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* main = qobject_cast<TmainFrm*>(w))
                    g_childrenOpenAtExitStep = int(main->MdiArea()->subWindowList().size());
        });
    }

    void buildText_data()
    {
        // Without a cfg.ini the build text stands bare; with one it is in parentheses with the
        // value of key b under [publish] appended, and unreadable contents count as a missing key.
        QTest::addColumn<QByteArray>("cfg"); // "-": no cfg.ini
        QTest::addColumn<QString>("build");
        QTest::newRow("no cfg.ini") << QByteArray("-") << "Build080701";
        QTest::newRow("no key b") << QByteArray("[db]\r\nproviderIdx=1\r\n") << "(Build080701)";
        QTest::newRow("b=X") << QByteArray("[publish]\r\nb=X\r\n") << "(Build080701X)";
        QTest::newRow("junk bytes") << QByteArray("\xff\xfe[pub\x01\r\n==\r\n") << "(Build080701)";
    }
    void buildText()
    {
        QFETCH(QByteArray, cfg);
        QFETCH(QString, build);
        QTemporaryDir dir;
        if (cfg != "-")
            QVERIFY(WriteFile(dir.filePath(QStringLiteral("cfg.ini")), cfg));
        const TProductInfo info = TProductInfo::Load(dir.path());
        QCOMPARE(info.buildText, build);
        QCOMPARE(info.title, QStringLiteral("澄川人力资源管理系统"));
    }

    // Escape at the login makes Start fail, runs the exit sequence once, disconnects the database
    // and leaves the main window hidden.
    void cancelledLoginRunsTheExitSequence()
    {
        TRecordingMessageHandler messages;
        const QString good = FreshDatabaseWithADepartment();
        QVERIFY(!good.isEmpty());
        int shown = 0;
        QTemporaryDir configFolder;
        TApplicationRunner runner(
            [&] { return std::make_unique<TScriptedPrompt>(QStringList{good}, QList<bool>{}, &shown); },
            configFolder.path());
        AnswerNextModal([](QWidget* login) { QTest::keyClick(login, Qt::Key_Escape); });
        const int stepsBefore = g_exitSteps;
        QVERIFY(!runner.Start());
        QCOMPARE(g_exitSteps, stepsBefore + 1);
        QVERIFY(!AppDatabase().IsConnected());
        QVERIFY(!runner.MainWindow()->isVisible());
    }

    // The empty connection string fails, the settings dialog is shown once and answered false, and
    // start-up ends before any main window exists, so no exit step runs.
    void failedConnectionThenCancelEndsQuietly()
    {
        TRecordingMessageHandler messages;
        int shown = 0;
        TApplicationRunner runner(
            [&] { return std::make_unique<TScriptedPrompt>(QStringList{QString()}, QList<bool>{false}, &shown); });
        const int stepsBefore = g_exitSteps;
        QVERIFY(!runner.Start());
        QCOMPARE(shown, 1);
        QVERIFY(!runner.MainWindow());
        QCOMPARE(g_exitSteps, stepsBefore);
        QVERIFY(messages.Last().contains(QStringLiteral("连接时失败,提示如下:")));
        // Processes pending events so that no window left waiting to close still counts as
        // visible.
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    // The first string fails to connect, the prompt is answered true to retry, and the second
    // connects, so the dialog is shown only once.
    void retriesUntilConnectedThenClosesInOrder()
    {
        TRecordingMessageHandler messages;
        const QString good = FreshDatabaseWithADepartment();
        QVERIFY(!good.isEmpty());

        int shown = 0;
        QTemporaryDir configFolder;
        TApplicationRunner runner(
            [&] {
                return std::make_unique<TScriptedPrompt>(QStringList{QStringLiteral("Provider=Nothing;"), good},
                                                         QList<bool>{true}, &shown);
            },
            configFolder.path());
        // Restarted after a restore: said once the main window is up.
        runner.SetRestartedAfter(TProgramRestart::ReasonKey(TProgramRestart::Reason::Restore));
        // "sa" logs in with the delivered empty password and is asked for a password of its own
        // (put off: the database is the embedded file), then for the company profile. The
        // daily tip follows, as the delivered settings ask for it.
        bool askedForPassword = false;
        bool askedForCompany = false;
        bool tipShown = false;
        // Each next handler is registered before the click or key that opens the next dialog,
        // because that dialog opens during the action.
        AnswerNextModal([&](QWidget* login) {
            QCOMPARE(login->objectName(), QStringLiteral("LoginFrm"));
            AnswerNextModal([&](QWidget* password) {
                askedForPassword = password->objectName() == QLatin1String("AdminPasswordFrm");
                AnswerNextModal([&](QWidget* company) {
                    askedForCompany = company->objectName() == QLatin1String("CompanyInfoFrm");
                    AnswerNextModal([&](QWidget* tips) {
                        tipShown = tips->objectName() == QLatin1String("TipsFrm");
                        QTest::keyClick(tips, Qt::Key_Escape);
                    });
                    QTest::keyClick(company, Qt::Key_Escape);
                });
                QTest::keyClick(password, Qt::Key_Escape);
            });
            QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("OkBtn1")), Qt::LeftButton);
        });
        QVERIFY(runner.Start());
        QVERIFY(askedForPassword);
        QVERIFY(askedForCompany);
        QVERIFY(tipShown);
        QCOMPARE(CurrentOperator().LoginId, QStringLiteral("sa"));
        QCOMPARE(shown, 1);
        // The start-up data is loaded: the department tree among it.
        QCOMPARE(Departments().PathOf(QStringLiteral("01")), QStringLiteral("总部"));
        // Every list window's 打印 reaches the report window.
        QVERIFY(PrintHook());
        TmainFrm* main = runner.MainWindow();
        QVERIFY(main && main->isVisible());
        QVERIFY(main->isMaximized()); // the first start
        QVERIFY2(
            messages.Messages().join(QLatin1Char('|')).contains(QStringLiteral("数据已从备份恢复, 程序已重新启动.")),
            qPrintable(messages.Messages().join(QLatin1Char('|'))));
        QVERIFY(AppDatabase().IsConnected());
        // A maximised child window adds " - [its title]", as multiple-document windows do.
        QVERIFY(main->windowTitle().startsWith(QStringLiteral("澄川人力资源管理系统 - 单机版 2.04.80701")));

        // Two extra children are added so that closing must shut them before the exit steps run.
        QCOMPARE(main->MdiArea()->subWindowList().size(), 1); // the desk
        for (int i = 0; i < 2; ++i)
            main->MdiArea()->addSubWindow(new QWidget)->show();
        const int stepsBefore = g_exitSteps;
        main->close();
        QCOMPARE(g_exitSteps, stepsBefore + 1);
        // The exit step saw no children left, so the children were closed before it.
        QCOMPARE(g_childrenOpenAtExitStep, 0); // children closed before the exit steps
        QVERIFY(!main->isVisible());
        QVERIFY(!AppDatabase().IsConnected());
    }

    // The delivered "sa" is rehashed at its first login; when that write fails (a database
    // that cannot be written, such as a copy opened for reading) the operator is let in all
    // the same, without a driver message, and the status bar says the database is read-only.
    void failedRehashAtLoginStillLetsIn()
    {
        TRecordingMessageHandler messages;
        TDatabase probe;
        QVERIFY(TTestDatabase::ConnectFresh(probe, QStringLiteral("sqlite")));
        // The same fresh database opened through a connection string ending in Mode=Read, after
        // the probe lets go of it.
        const QString good = TTestDatabase::ConnectionString(QStringLiteral("sqlite")) + QStringLiteral(";Mode=Read");
        probe.SetConnected(false);
        int shown = 0;
        QTemporaryDir configFolder;
        TApplicationRunner runner(
            [&] { return std::make_unique<TScriptedPrompt>(QStringList{good}, QList<bool>{}, &shown); },
            configFolder.path());
        AnswerNextModal([&](QWidget* login) {
            AnswerNextModal([&](QWidget* password) { // a read-only file cannot store one: put off
                AnswerNextModal([&](QWidget* company) {
                    AnswerNextModal([&](QWidget* tips) { QTest::keyClick(tips, Qt::Key_Escape); });
                    QTest::keyClick(company, Qt::Key_Escape);
                });
                QTest::keyClick(password, Qt::Key_Escape);
            });
            QTest::mouseClick(login->findChild<QPushButton*>(QStringLiteral("OkBtn1")), Qt::LeftButton);
        });
        QVERIFY(runner.Start());
        QCOMPARE(CurrentOperator().LoginId, QStringLiteral("sa"));
        // No message may mention "read" in any letter case, so no driver error text reaches the
        // user.
        QVERIFY2(!messages.Messages().join('|').contains(QStringLiteral("read"), Qt::CaseInsensitive),
                 qPrintable(messages.Messages().join('|')));
        // The runner reports the database as read-only and the status bar says so.
        QVERIFY(AppDatabase().IsReadOnly());
        QCOMPARE(runner.MainWindow()->findChild<QLabel*>(QStringLiteral("StatusNotice1"))->text(),
                 QStringLiteral("数据库是只读的: 可以查看和打印, 不能保存修改"));
        runner.MainWindow()->close();
    }

    // Runs last: the loaders it registers stay registered.
    void failingStartupLoaderIsShownAndTheOthersRun()
    {
        TRecordingMessageHandler messages;
        bool laterRan = false;
        // Two loaders throw different exception types; the third must still run, and both error
        // texts must be shown.
        RegisterStartupLoader([] { throw TQmError(QStringLiteral("部门表损坏")); });
        RegisterStartupLoader([] { throw std::runtime_error("damaged page"); });
        RegisterStartupLoader([&laterRan] { laterRan = true; });
        LoadStartupData();
        QVERIFY(laterRan);
        const QString shown = messages.Messages().join('|');
        QVERIFY2(shown.contains(QStringLiteral("部门表损坏")) && shown.contains(QStringLiteral("damaged page")),
                 qPrintable(shown));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
