// The maintenance dialogs as an officer uses them from the real main window: the backup plan
// stored, a backup made, a restore that replaces the data, closes the windows and restarts,
// a foreign file refused.
#include "app/forms/TGuardedApplication.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "data/TLongWait.h"
#include "maintenance/TDatabaseBackup.h"
#include "maintenance/TProgramRestart.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TestBytes.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TExportActions.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

} // namespace

class tst_MaintenanceWindows : public TMainWindowTestCase
{
    Q_OBJECT
public:
    tst_MaintenanceWindows() : TMainWindowTestCase(5) {}

private slots:
    void init()
    {
        TProgramRestart::Reset();
        TProgramRestart::SetHandler({});
        TMainWindowTestCase::init();
    }
    void cleanup()
    {
        TMainWindowTestCase::cleanup();
        TProgramRestart::SetHandler({});
        SetSaveFileChooser({});
        SetOpenFileChooser({});
        TDatabaseBackup::SkipNextAutoBackup(false);
    }

    void backupAndRestore()
    {
        TRecordingMessageHandler messages;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("hand.bak"));
        SetSaveFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return file; });
        const QString before = StoredText(QStringLiteral("select Name from employee where Id=2"));

        // The plan: an empty directory is refused and the dialog stays; a directory is stored with its separator.
        bool stayed = false;
        AnswerNextModal([&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("备份设置与恢复"));
            QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("rbPlan0"))->isChecked());
            dialog->findChild<QRadioButton*>(QStringLiteral("rbPlan1"))->setChecked(true);
            ClickButton(dialog, "OkBtn1");
            stayed = dialog->isVisible();
            // The folder picker opens on the typed folder and hands back the one shown.
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("edtBackDir1"));
            box->setText(dir.path());
            AnswerNextModal([&](QWidget* picker) {
                QCOMPARE(picker->windowTitle(), QStringLiteral("选择目录"));
                QCOMPARE(picker->findChild<QLabel*>(QStringLiteral("lblPath1"))->text(),
                         QDir::toNativeSeparators(dir.path()));
                ClickButton(picker, "OkBtn1");
            });
            ClickButton(dialog, "btnDir1");
            QCOMPARE(box->text(), QDir::toNativeSeparators(dir.path()));
            // How many automatic backups are kept: 30 unless set.
            auto* keep = dialog->findChild<QSpinBox*>(QStringLiteral("spnKeep1"));
            QCOMPARE(keep->value(), 30);
            keep->setValue(7);
            ClickButton(dialog, "btnBackup1");
            ClickButton(dialog, "OkBtn1");
        });
        // The copy runs while a window says what is being done, for how long, with no 取消.
        QStringList waits;
        TLongWait::SetHandler([&](const QString& what, const std::function<bool()>& finished) {
            waits << what;
            TGuardedApplication::WaitForJob(what, [&] {
                auto* shown = QApplication::activeModalWidget();
                if (shown && shown->objectName() == QLatin1String("TWaitProgressDlg")) {
                    const QString elapsed = shown->findChild<QLabel*>(QStringLiteral("lblElapsed1"))->text();
                    if (!shown->findChild<QPushButton*>(QStringLiteral("btnCancel1")) &&
                        elapsed.startsWith(QStringLiteral("已用时间")))
                        waits << QStringLiteral("shown");
                }
                return finished();
            });
        });
        m_main->FindAction(QStringLiteral("Action5"))->trigger();
        TLongWait::SetHandler(nullptr);
        QVERIFY(stayed);
        QVERIFY2(waits.value(0).startsWith(QStringLiteral("正在备份数据库")) && waits.contains(QStringLiteral("shown")),
                 qPrintable(waits.join(QLatin1Char('|'))));
        QVERIFY(messages.Messages().filter(QStringLiteral("\r\n备份操作执行成功! (用时 ")).size() == 1);
        QVERIFY(QFile::exists(file));
        QCOMPARE(StoredText(QStringLiteral("select BackDir from [backup]")), dir.path() + QLatin1Char('/'));
        QCOMPARE(StoredText(QStringLiteral("select TypeId from [backup]")), QStringLiteral("1"));
        QCOMPARE(TDatabaseBackup::LoadPlan(AppDatabase()).KeepCount, 7);

        // A foreign file is refused: nothing restarts, the data stay.
        AppDatabase().ExecSql(QStringLiteral("update employee set Name='改过' where Id=2"));
        const QString text = dir.filePath(QStringLiteral("text.bak"));
        QVERIFY(WriteFile(text, "not a database"));
        QString chosen = text;
        SetOpenFileChooser([&](QWidget*, const QString&) { return chosen; });
        messages.Clear();
        messages.QueueAnswer(true);
        AnswerNextModal([&](QWidget* dialog) {
            ClickButton(dialog, "btnRestore1");
            ClickButton(dialog, "CancelBtn1");
        });
        m_main->FindAction(QStringLiteral("Action5"))->trigger();
        QVERIFY(!TProgramRestart::Requested());
        QVERIFY(!messages.Messages().isEmpty());
        QVERIFY(messages.Messages().last().contains(QStringLiteral("不是本系统的数据库备份文件")));
        QCOMPARE(StoredText(QStringLiteral("select Name from employee where Id=2")), QStringLiteral("改过"));

        // The backup comes back: the windows close first and the program restarts.
        chosen = file;
        bool restarted = false;
        TProgramRestart::SetHandler([&] { restarted = true; });
        QVERIFY(!m_main->MdiArea()->subWindowList().isEmpty());
        messages.Clear();
        messages.QueueAnswer(true);
        AnswerNextModal([&](QWidget* dialog) { ClickButton(dialog, "btnRestore1"); });
        m_main->FindAction(QStringLiteral("Action5"))->trigger();
        QVERIFY(restarted);
        QVERIFY2(messages.Last().startsWith(QStringLiteral("\r\n恢复操作执行成功! (用时 ")),
                 qPrintable(messages.Last()));
        // Said before and after: the program restarts, and the restarted one is told why.
        QVERIFY2(messages.Messages().value(0).contains(QStringLiteral("恢复完成后程序将重新启动")),
                 qPrintable(messages.Messages().value(0)));
        QVERIFY(messages.Last().contains(QStringLiteral("程序现在重新启动")));
        QCOMPARE(TProgramRestart::RequestedReason(), TProgramRestart::Reason::Restore);
        QVERIFY(m_main->MdiArea()->subWindowList().isEmpty());
        QCOMPARE(StoredText(QStringLiteral("select Name from employee where Id=2")), before);
        // The closing after the restart makes no automatic backup over the day's file.
        QVERIFY(TDatabaseBackup::AutoBackup(AppDatabase()).isEmpty());
    }

    // A backup of a newer program is restored only after the user's yes: a no leaves the data
    // and the windows as they were.
    void newerBackupIsAskedAbout()
    {
        TRecordingMessageHandler messages;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("newer.bak"));
        TDatabaseBackup::BackupTo(AppDatabase(), file);
        {
            QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer-copy"));
            copy.setDatabaseName(file);
            QVERIFY(copy.open());
            QSqlQuery q(copy);
            QVERIFY(q.exec(QStringLiteral("update dbversion set Version=99")));
            copy.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("newer-copy"));
        AppDatabase().ExecSql(QStringLiteral("update employee set Name='恢复前' where Id=2"));
        SetOpenFileChooser([&](QWidget*, const QString&) { return file; });
        bool restarted = false;
        TProgramRestart::SetHandler([&] { restarted = true; });
        for (const bool yes : {false, true}) {
            messages.Clear();
            messages.QueueAnswer(true); // really restore?
            messages.QueueAnswer(yes);  // a newer program's backup
            AnswerNextModal([&](QWidget* dialog) {
                ClickButton(dialog, "btnRestore1");
                if (dialog->isVisible())
                    ClickButton(dialog, "CancelBtn1");
            });
            m_main->FindAction(QStringLiteral("Action5"))->trigger();
            QVERIFY2(messages.Messages().value(1).contains(QStringLiteral("较新版本的程序")) &&
                         messages.Messages().value(1).contains(QStringLiteral("99")),
                     qPrintable(messages.Messages().join(QLatin1Char('|'))));
            QCOMPARE(restarted, yes);
            QCOMPARE(StoredText(QStringLiteral("select Name from employee where Id=2")) == QStringLiteral("恢复前"),
                     !yes);
            QCOMPARE(m_main->MdiArea()->subWindowList().isEmpty(), yes);
        }
    }

    // 初始化数据: a range must be chosen and the deletion confirmed; the safety backup goes to
    // the plan's directory first (the windows stay open when it cannot be written), the
    // details go, the people stay, the message says where the backup is, the program
    // restarts; 备份设置与恢复 lists the backup and restores it.
    void clearData()
    {
        TRecordingMessageHandler messages;
        QTemporaryDir dir;
        AppDatabase().ExecSql(QStringLiteral("insert into rewards(Id, EmpId, Title) values (1, 1, '嘉奖')"));
        bool restarted = false;
        TProgramRestart::SetHandler([&] { restarted = true; });

        // No directory in the plan and no data folder to fall back on: nothing is cleared and
        // every window stays open.
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        const QString notAFolder = dir.filePath(QStringLiteral("file"));
        QVERIFY(WriteFile(notAFolder, QByteArray()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(notAFolder));
        const qsizetype open = m_main->MdiArea()->subWindowList().size();
        QVERIFY(open > 0);
        AnswerNextModal([&](QWidget* dialog) {
            dialog->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(true);
            messages.QueueAnswer(true);
            ClickButton(dialog, "OkBtn1");
            ClickButton(dialog, "CancelBtn1");
        });
        m_main->findChild<QAction*>(QStringLiteral("ClearDataItem1"))->trigger();
        if (dataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
        QVERIFY2(messages.Last().contains(QStringLiteral("备份目录不存在")), qPrintable(messages.Last()));
        QCOMPARE(m_main->MdiArea()->subWindowList().size(), open);
        QCOMPARE(StoredText(QStringLiteral("select count(*) from rewards")), QStringLiteral("1"));
        QVERIFY(!restarted);

        TDatabaseBackup::SavePlan(AppDatabase(), 0, dir.path());
        messages.Clear();
        QStringList seen;
        bool stayed = false;
        AnswerNextModal([&](QWidget* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("数据清理"));
            ClickButton(dialog, "OkBtn1");
            seen << messages.Last();
            dialog->findChild<QRadioButton*>(QStringLiteral("RadioButton1"))->setChecked(true);
            messages.QueueAnswer(false);
            ClickButton(dialog, "OkBtn1");
            seen << messages.Last();
            stayed = dialog->isVisible();
            messages.QueueAnswer(true);
            ClickButton(dialog, "OkBtn1");
        });
        m_main->findChild<QAction*>(QStringLiteral("ClearDataItem1"))->trigger();
        QCOMPARE(seen.value(0), QStringLiteral("\r\n必须选择要清除的数据范围!\t"));
        QCOMPARE(seen.value(1), QStringLiteral("\r您确定要删除 所选中的数据 吗?\t\t"));
        QVERIFY(stayed);
        const QStringList backups = QDir(dir.path()).entryList({QStringLiteral("clear*.bak")}, QDir::Files);
        QCOMPARE(backups.size(), 1);
        const QString safety = QDir(dir.path()).filePath(backups[0]);
        QVERIFY2(messages.Last().startsWith(QStringLiteral("\r\n操作已完成,软件将需要重新启动!")) &&
                     messages.Last().contains(QDir::toNativeSeparators(safety)) &&
                     messages.Last().contains(QStringLiteral("备份设置与恢复")),
                 qPrintable(messages.Last()));
        QVERIFY(restarted);
        QVERIFY(m_main->MdiArea()->subWindowList().isEmpty());
        QCOMPARE(StoredText(QStringLiteral("select count(*) from rewards")), QStringLiteral("0"));
        QCOMPARE(StoredText(QStringLiteral("select count(*) from employee")), QStringLiteral("5"));

        // 备份设置与恢复 lists the clearing's backup; restoring it brings the details back.
        QStringList listed;
        messages.Clear();
        messages.QueueAnswer(true);
        AnswerNextModal([&](QWidget* dialog) {
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("lstSafety1"));
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            list->setCurrentRow(0);
            ClickButton(dialog, "btnRestoreSafety1");
        });
        m_main->FindAction(QStringLiteral("Action5"))->trigger();
        QVERIFY(listed.contains(QDir::toNativeSeparators(safety)));
        QVERIFY2(messages.Last().startsWith(QStringLiteral("\r\n恢复操作执行成功!")), qPrintable(messages.Last()));
        QCOMPARE(StoredText(QStringLiteral("select count(*) from rewards")), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_MaintenanceWindows)
#include "tst_maintenancewindows.moc"
