// Windows opened through the real main window, closed every way a user closes them, with
// editors left open on their rows; and every action run on a database that went away.
#include "app/forms/TApplicationRunner.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/TEmponSet.h"
#include "personnel/TPostmoveSet.h"
#include "personnel/TSampleData.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "personnel/forms/TEmponListFrm.h"
#include "settings/TPickListSet.h"
#include "support/ColumnRows.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "ui/forms/TqmGridcx.h"
#include "ui/forms/TqmListboxNav.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestWindowLifetimes : public TMainWindowTestCase
{
    Q_OBJECT
public:
    TestWindowLifetimes() : TMainWindowTestCase(12) {}

private slots:
    // The main window shows the active window's menus and lets go of them when it closes.
    void closedRegisterLeavesNoMenusBehind()
    {
        for (int round = 0; round < 3; ++round) {
            m_main->FindAction(QStringLiteral("EmponListAction1"))->trigger();
            QList<TEmponListFrm*> lists = Windows<TEmponListFrm>(m_main->MdiArea());
            QCOMPARE(lists.size(), 1);
            QCOMPARE(m_main->NavList()->currentItem()->text(), QStringLiteral("在职库")); // marked in front
            lists.first()->ToolAction(QStringLiteral("CloseAction1"))->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(Windows<TEmponListFrm>(m_main->MdiArea()).isEmpty());
            // Activating another window rebuilds the merged menus.
            m_main->FindAction(QStringLiteral("DesktopAction1"))->trigger();
            for (QAction* a : m_main->menuBar()->actions())
                QVERIFY(!a->text().isEmpty());
        }
    }

    // Tiling wide windows never widens the main window; the area scrolls instead.
    void tilingKeepsTheMainWindowsSize_data()
    {
        AddColumnRows<QString>("item", {{"横向并排", "TileItem1"}, {"重叠", "CascadeItem1"}});
    }
    void tilingKeepsTheMainWindowsSize()
    {
        QFETCH(QString, item);
        m_main->showNormal();
        m_main->resize(1000, 700);
        QCoreApplication::processEvents();
        const QSize before = m_main->size();
        OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"))
            ->ToolAction(QStringLiteral("EditAction1"))
            ->trigger();
        m_main->findChild<QAction*>(item)->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(m_main->size(), before);
        QVERIFY(m_main->minimumSizeHint().width() <= before.width());
    }

    void editorOutlivesItsList_data()
    {
        AddColumnRows<QString>("how", {{"退出 button", "button"},
                                       {"Ctrl+F4", "ctrl+f4"},
                                       {"window ✕", "x"},
                                       {"searched again without the record", "search"}});
    }
    // Once its list is gone, an editor saves, steps and deletes by key.
    void editorOutlivesItsList()
    {
        QFETCH(QString, how);
        TRecordingMessageHandler messages;
        TEmponListFrm* list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        QVERIFY(list);
        list->Set().DataSet().SetRecNo(3);
        const int id = list->Set().CurrentId();
        list->ToolAction(QStringLiteral("EditAction1"))->trigger();
        TEmponEditFrm* editor = Windows<TEmponEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);
        QCOMPARE(editor->Employee().Id, id);

        QMdiSubWindow* listWindow = list->SubWindow();
        if (how == QLatin1String("button")) {
            list->ToolAction(QStringLiteral("CloseAction1"))->trigger();
        } else if (how == QLatin1String("ctrl+f4")) {
            m_main->MdiArea()->setActiveSubWindow(listWindow);
            QApplication::setActiveWindow(m_main.get());
            QTest::keyClick(list->Grid(), Qt::Key_F4, Qt::ControlModifier);
        } else if (how == QLatin1String("x")) {
            listWindow->close();
        } else {
            list->Set().OpenSql(QStringLiteral("select e.*, d.* from employee e inner join empjoin d on e.Id=d.EmpId "
                                               "where e.Id<>:Id"),
                                {DBParam("Id", id)});
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (how != QLatin1String("search"))
            QVERIFY(Windows<TEmponListFrm>(m_main->MdiArea()).isEmpty());

        auto* tel = editor->findChild<QLineEdit*>(QStringLiteral("edtTel1"));
        tel->setFocus();
        tel->clear();
        TypeText(tel, QStringLiteral("13800000000"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY2(!editor->Modified(), qPrintable(messages.Messages().join('|')));
        QCOMPARE(StoredValue(QStringLiteral("select Tel from employee where Id=:Id"), {DBParam("Id", id)}).toString(),
                 QStringLiteral("13800000000"));

        const int next =
            StoredValue(QStringLiteral("select min(Id) from employee where Id>:Id"), {DBParam("Id", id)}).toInt();
        editor->ToolAction(QStringLiteral("NextAction1"))->trigger();
        QCOMPARE(editor->Employee().Id, next);
        // Back from there: by key, or within the list that holds the next one but not the first.
        editor->ToolAction(QStringLiteral("PriorAction1"))->trigger();
        const int prior = how == QLatin1String("search")
                              ? StoredValue(QStringLiteral("select max(Id) from employee where Id<:n and Id<>:Id"),
                                            {DBParam("n", next), DBParam("Id", id)})
                                    .toInt()
                              : id;
        QCOMPARE(editor->Employee().Id, prior);

        messages.QueueAnswer(true);
        editor->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(
            StoredValue(QStringLiteral("select count(*) from employee where Id=:Id"), {DBParam("Id", prior)}).toInt(),
            0);
    }

    void closingEverythingStopsAtAnEditorKeptOpen_data()
    {
        AddColumnRows<QString>("action", {{"全部关闭", "CloseAllItem1"}, {"重新登陆", "Action7"}});
    }
    // 取消 at the editor's question keeps the editor and the list that opened it.
    void closingEverythingStopsAtAnEditorKeptOpen()
    {
        QFETCH(QString, action);
        TRecordingMessageHandler messages;
        TEmponListFrm* list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        list->ToolAction(QStringLiteral("EditAction1"))->trigger();
        TEmponEditFrm* editor = Windows<TEmponEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);
        auto* tel = editor->findChild<QLineEdit*>(QStringLiteral("edtTel1"));
        tel->setFocus();
        TypeText(tel, QStringLiteral("9"));
        QVERIFY(editor->Modified());

        messages.QueueChoice(TMessageHandler::Answer::Cancel);
        m_main->findChild<QAction*>(action)->trigger();
        QCOMPARE(Windows<TEmponEditFrm>(m_main->MdiArea()).size(), 1);
        QCOMPARE(Windows<TEmponListFrm>(m_main->MdiArea()).size(), 1);
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY(!editor->Modified());

        // Answered 否, everything closes (re-login then shows its dialog).
        messages.QueueChoice(TMessageHandler::Answer::No);
        if (action == QLatin1String("Action7"))
            AnswerLogin();
        m_main->findChild<QAction*>(action)->trigger();
        QVERIFY(Windows<TEmponListFrm>(m_main->MdiArea()).isEmpty());
        QVERIFY(Windows<TEmponEditFrm>(m_main->MdiArea()).isEmpty());
    }

    void quittingStopsAtAnEditorKeptOpen_data() { AddColumnRows<bool>("menu", {{"退出系统", true}, {"✕", false}}); }
    // 取消 at the editor's question keeps the program running with the edit.
    void quittingStopsAtAnEditorKeptOpen()
    {
        QFETCH(bool, menu);
        TRecordingMessageHandler messages;
        TEmponEditFrm* editor = OpenChangedProfile();
        QVERIFY(editor);
        messages.QueueChoice(TMessageHandler::Answer::Cancel);
        if (menu)
            m_main->FindAction(QStringLiteral("Action8"))->trigger();
        else
            m_main->close();
        QVERIFY(m_main->isVisible());
        QCOMPARE(Windows<TEmponEditFrm>(m_main->MdiArea()).value(0), editor);
        QVERIFY(editor->Modified());
        QVERIFY(AppDatabase().IsConnected());
    }

    // A cancelled re-login leaves every window as it was, unsaved edits included; the
    // question is asked again when the window closes later.
    void cancelledReloginKeepsTheWindows()
    {
        TRecordingMessageHandler messages;
        TEmponEditFrm* editor = OpenChangedProfile();
        QVERIFY(editor);
        messages.QueueChoice(TMessageHandler::Answer::No);
        AnswerNextModal(
            [](QWidget* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("CancelBtn1"))->click(); });
        QCOMPARE(OpenWindow<TEmponEditFrm>(QStringLiteral("Action7")), editor);
        QCOMPARE(Windows<TEmponListFrm>(m_main->MdiArea()).size(), 1);
        QVERIFY(editor->Modified());
        messages.Clear();
        messages.QueueChoice(TMessageHandler::Answer::Cancel);
        editor->SubWindow()->close();
        QVERIFY(messages.Last().contains(QStringLiteral("信息已修改, 是否保存?")));
        QCOMPARE(Windows<TEmponEditFrm>(m_main->MdiArea()).size(), 1);
    }

    void exitButtonAndCtrlF4CloseTheFrame_data()
    {
        AddColumnRows<bool>("shortcut", {{"退出", false}, {"Ctrl+F4", true}});
    }
    // 退出 and Ctrl+F4 close the window with its frame: no empty frame stays in the area.
    void exitButtonAndCtrlF4CloseTheFrame()
    {
        QFETCH(bool, shortcut);
        const int before = int(m_main->MdiArea()->subWindowList().size());
        TEmponListFrm* list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        QVERIFY(list);
        if (shortcut) {
            QApplication::setActiveWindow(m_main.get());
            m_main->NavList()->setFocus(); // the focus outside the window
            QTest::keyClick(m_main.get(), Qt::Key_F4, Qt::ControlModifier);
        } else {
            list->ToolAction(QStringLiteral("CloseAction1"))->trigger();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(Windows<TEmponListFrm>(m_main->MdiArea()).isEmpty());
        QCOMPARE(int(m_main->MdiArea()->subWindowList().size()), before);
    }

    // A post move stored elsewhere shows in the open register without 刷新, and the profile
    // opened from it afterwards starts from the new post.
    void registerFollowsAMoveStoredElsewhere()
    {
        TEmponListFrm* list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        const int id = list->Store().CurrentId();
        RPostmove move;
        move.EmpId = id;
        move.MoveDate = QDate::currentDate();
        move.DeptId2 = QStringLiteral("0299");
        move.Duty2 = QStringLiteral("调研员");
        QVERIFY(TPostmoveSet::SaveRecord(move));
        QTRY_COMPARE(list->Store().FieldByName(QStringLiteral("DutyName"))->AsString(), QStringLiteral("调研员"));
        QCOMPARE(list->Store().CurrentId(), id);
    }

    // 修改 on an empty list opens nothing, so nothing can be filed for nobody.
    void editOnAnEmptyListOpensNothing()
    {
        TEmponListFrm* list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        AppDatabase().ExecSql(QStringLiteral("update employee set JoutId=-1"));
        list->Refresh();
        QCOMPARE(list->Store().RecordCount(), 0);
        list->ToolAction(QStringLiteral("EditAction1"))->trigger();
        QVERIFY(Windows<TEmponEditFrm>(m_main->MdiArea()).isEmpty());
    }

    // Every action of the main window and of the register, run after the database went
    // away: each ends in a message, none ends the program.
    void everyActionSurvivesALostDatabase()
    {
        TEmponListFrm* list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        QVERIFY(list);
        list->ToolAction(QStringLiteral("EditAction1"))->trigger();
        QPointer<TEmponEditFrm> editor = Windows<TEmponEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);

        QList<QPointer<QAction>> actions;
        const QStringList skipped{// leave the program or the session; run their own tests
                                  QStringLiteral("Action8"), QStringLiteral("Action7"), QStringLiteral("CloseAllItem1"),
                                  // start programs of the desktop
                                  QStringLiteral("NotepadItem1"), QStringLiteral("CalculatorItem1")};
        const auto inModuleWindow = [this](QObject* o) {
            for (; o; o = o->parent())
                if (o == m_main->MdiArea())
                    return true;
            return false;
        };
        for (QAction* a : m_main->findChildren<QAction*>())
            if (!a->objectName().isEmpty() && !skipped.contains(a->objectName()) && !a->menu() && !inModuleWindow(a))
                actions << a;
        for (QAction* a : editor->findChildren<QAction*>())
            if (!a->objectName().isEmpty() && a->objectName() != QLatin1String("CloseAction1") && !a->menu())
                actions << a;
        for (QAction* a : list->findChildren<QAction*>())
            if (!a->objectName().isEmpty() && a->objectName() != QLatin1String("CloseAction1") && !a->menu())
                actions << a;

        AppDatabase().SetConnected(false);
        TRecordingMessageHandler messages;
        for (int i = 0; i < 100; ++i) {
            messages.QueueAnswer(true);
            messages.QueueChoice(TMessageHandler::Answer::No);
        }
        // A dialog that still opens is closed again.
        QTimer closer;
        connect(&closer, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->reject();
        });
        closer.start(20);
        int shown = 0;
        for (const QPointer<QAction>& a : std::as_const(actions)) {
            if (!a || !a->isEnabled())
                continue;
            a->trigger();
            QCoreApplication::processEvents();
            shown += messages.Messages().isEmpty() ? 0 : 1;
            messages.Clear();
        }
        // Ten of them reach the database at once (从Excel导入 opens its wizard, which reads
        // nothing before its later pages).
        QVERIFY(shown >= 10);
    }

private:
    // The register's first person in the profile editor, with an unsaved change.
    TEmponEditFrm* OpenChangedProfile()
    {
        TEmponListFrm* list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        list->ToolAction(QStringLiteral("EditAction1"))->trigger();
        TEmponEditFrm* editor = Windows<TEmponEditFrm>(m_main->MdiArea()).value(0);
        if (!editor)
            return nullptr;
        auto* tel = editor->findChild<QLineEdit*>(QStringLiteral("edtTel1"));
        tel->setFocus();
        TypeText(tel, QStringLiteral("9"));
        return editor->Modified() ? editor : nullptr;
    }
};

QTEST_MAIN(TestWindowLifetimes)
#include "tst_windowlifetimes.moc"
