/*
 * Drives the personnel windows of the real main window the way an officer would: dismissing an
 * employee, finding him among the departed, reinstating him and undoing each step, then checking
 * what the forms open, offer and print. A TMainWindowTestCase fixture supplies m_main and the
 * helpers used here (OpenWindow, Windows, FindChild, StoredValue, ShowModuleWindow). A
 * TRecordingMessageHandler collects the messages the windows show and hands out queued answers, so
 * it has to exist, and answers have to be queued, before the action that asks. Modal dialogs are
 * answered by handlers registered before the click that opens them. SetPrintHook records each
 * print's group and the row count of each data set passed to it.
 */
#include "app/forms/TApplicationRunner.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "data/TEntitySet.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "personnel/forms/TDeptTree.h"
#include "personnel/forms/TDimissionAddFrm.h"
#include "personnel/forms/TDimissionListFrm.h"
#include "personnel/forms/TDisbackAddFrm.h"
#include "personnel/forms/TDisbackListFrm.h"
#include "personnel/forms/TEmpoffAddFrm.h"
#include "personnel/forms/TEmpoffEditFrm.h"
#include "personnel/forms/TEmpoffListFrm.h"
#include "personnel/forms/TEmponListFrm.h"
#include "personnel/forms/TPostmoveAddFrm.h"
#include "personnel/forms/TPostmoveEditFrm.h"
#include "personnel/forms/TPostmoveListFrm.h"
#include "personnel/forms/TVacationAddFrm.h"
#include "personnel/forms/TVacationEditFrm.h"
#include "personnel/forms/TVacationListFrm.h"
#include "settings/TPickListSet.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TqmListboxNav.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

// The personnel events as an officer goes through them in the real main window: dismiss,
// find in 离职库, reinstate, undo each step.
namespace {

// Picks a value by typing, as a user would: focusing the box and selecting its edit text first
// makes the typed text replace the current entry rather than add to it.
void Choose(QWidget* parent, const QString& name, const QString& text)
{
    auto* box = parent->findChild<QComboBox*>(name);
    // Being a void helper, a failed QVERIFY here records the failure and returns from this helper
    // only, not from the calling test.
    QVERIFY(box);
    box->setFocus();
    box->lineEdit()->selectAll();
    TypeText(box->lineEdit(), text);
}

} // namespace

class TestDepartedWindows : public TMainWindowTestCase
{
    Q_OBJECT
public:
    TestDepartedWindows() : TMainWindowTestCase(12) {}

private slots:
    // The sections build on one another: each works on the dismissal, reinstatement or departed
    // list left by the one before, so they cannot be reordered.
    void dismissFindReinstateAndUndo()
    {
        QMdiArea* area = m_main->MdiArea();
        TEmponListFrm* onJob = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        QVERIFY(onJob);
        TDataSet& rows = onJob->Set().DataSet();
        QVERIFY(rows.Locate(QStringLiteral("Id"), 3));
        // The name and the "department/duty" string are read before any change, so later messages
        // and the reinstated employment can be compared against the originals.
        const QString name = rows.FieldByName(QStringLiteral("Name"))->AsString();
        const QString employment =
            StoredValue(QStringLiteral("select DutyDeptId || '/' || DutyName from empjoin where EmpId=3")).toString();

        // Two windows dismiss the same employee: the second is refused.
        TRecordingMessageHandler messages;
        // Triggering the action twice opens two separate dismissal windows for employee 3, and
        // both start modified.
        FindChild<QAction>(onJob, "DimissionAction1")->trigger();
        FindChild<QAction>(onJob, "DimissionAction1")->trigger();
        const QList<TDimissionAddFrm*> dimissions = Windows<TDimissionAddFrm>(area);
        QCOMPARE(dimissions.size(), 2);
        for (TDimissionAddFrm* window : dimissions) {
            QVERIFY(window->Modified());
            Choose(window, QStringLiteral("edtDistype1"), QStringLiteral("辞职"));
            // The windows save in order: the first succeeds, and the second is refused because the
            // first save has already changed the record it was editing.
            window->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        }
        QCOMPARE(messages.Messages().value(0).trimmed(), QStringLiteral("操作成功, %1的离职信息已保存.").arg(name));
        QCOMPARE(messages.Messages().value(1).trimmed(), QStringLiteral("保存失败, 记录不存在或被删除"));
        // The refused window keeps its edits and stays modified, while the successful one is clean
        // and exactly one empjout row exists.
        QVERIFY(dimissions.last()->Modified());
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from empjout")).toInt(), 1);
        const int jout = StoredValue(QStringLiteral("select JoutId from employee where Id=3")).toInt();
        QVERIFY(jout > 0);
        QVERIFY(!dimissions.first()->Modified());
        // The refused window is still modified, so closing it asks a question, and the queued No
        // answers it.
        messages.QueueChoice(TMessageHandler::Answer::No);
        dimissions.last()->close();

        // 离职库 lists him once; its navigation entry is the one marked.
        TEmpoffListFrm* departed = OpenWindow<TEmpoffListFrm>(QStringLiteral("EmpoffListAction1"));
        QVERIFY(departed);
        // Opening the departed list also makes its entry the current item of the navigation list.
        QCOMPARE(m_main->NavList()->currentItem()->text(), QStringLiteral("离职库"));
        QCOMPARE(departed->Set().RecordCount(), 1);
        QCOMPARE(departed->Set().FieldByName(QStringLiteral("Name"))->AsString(), name);
        QCOMPARE(departed->Set().FieldByName(QStringLiteral("Distype"))->AsString(), QStringLiteral("辞职"));

        // 复职 from the register.
        FindChild<QAction>(departed, "ReinstateAction1")->trigger();
        // value(0) yields null when no reinstatement window opened, which the next QVERIFY
        // catches.
        TDisbackAddFrm* back = Windows<TDisbackAddFrm>(area).value(0);
        QVERIFY(back);
        QVERIFY(back->Modified());
        // It offers the department and post he left; without a department it is refused.
        auto* backDept = back->findChild<QLineEdit*>(QStringLiteral("edtBackDeptId1"));
        // The form is prefilled from the dismissed employment, so the department text and duty
        // joined with '/' must equal the string read at the start.
        QCOMPARE(backDept->text() + QLatin1Char('/') +
                     back->findChild<QComboBox*>(QStringLiteral("edtBackDuty1"))->currentText(),
                 employment);
        backDept->clear();
        // Clearing the recorded messages first makes Last() this save's message: the
        // required-department refusal.
        messages.Clear();
        back->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("复职部门必须填写"));
        // The code of the department set's current record is used as the department to pick.
        const QString dept = Departments().DataSet().FieldByName(QStringLiteral("Code"))->AsString();
        // The department picker is modal, so its answer is registered before the button that opens
        // it is clicked; it selects the code in the tree and presses btnPick1.
        AnswerNextModal([dept](QWidget* modal) {
            QVERIFY(modal->findChild<TDeptTree*>()->SelectCode(dept));
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnPick1")), Qt::LeftButton);
        });
        QTest::mouseClick(back->findChild<QPushButton*>(QStringLiteral("btnBackDept1")), Qt::LeftButton);
        Choose(back, QStringLiteral("edtBackDuty1"), QStringLiteral("主管"));
        back->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("操作成功, %1的复职信息已保存.").arg(name));
        // A successful reinstatement clears JoutId and leaves empjoin with the same department and
        // duty he left with.
        QVERIFY(StoredValue(QStringLiteral("select JoutId from employee where Id=3")).isNull());
        QCOMPARE(
            StoredValue(QStringLiteral("select DutyDeptId || '/' || DutyName from empjoin where EmpId=3")).toString(),
            employment);
        // The departed list is refreshed before counting, so the count reflects the stored state
        // after the reinstatement.
        departed->ToolAction(QStringLiteral("RefreshAction1"))->trigger();
        QCOMPARE(departed->Set().RecordCount(), 0);

        // 复职记录: removing the reinstatement makes him departed again.
        FindChild<QAction>(departed, "DisbackListAction1")->trigger();
        TDisbackListFrm* backs = Windows<TDisbackListFrm>(area).value(0);
        QVERIFY(backs);
        QCOMPARE(backs->Set().RecordCount(), 1);
        // The queued true confirms the delete question; removing the reinstatement restores JoutId
        // to the dismissal id saved earlier.
        messages.QueueAnswer(true);
        backs->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(backs->Set().RecordCount(), 0);
        QCOMPARE(StoredValue(QStringLiteral("select JoutId from employee where Id=3")).toInt(), jout);

        // 撤消 in the register: back on the job, the dimission gone.
        departed->ToolAction(QStringLiteral("RefreshAction1"))->trigger();
        QCOMPARE(departed->Set().RecordCount(), 1);
        // The queued true confirms the undo question; afterwards no dismissal or reinstatement row
        // remains and JoutId is empty again.
        messages.QueueAnswer(true);
        FindChild<QAction>(departed, "CancelDimissionAction1")->trigger();
        QCOMPARE(departed->Set().RecordCount(), 0);
        QVERIFY(StoredValue(QStringLiteral("select JoutId from employee where Id=3")).isNull());
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from empjout")).toInt(), 0);
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from empback")).toInt(), 0);
    }

    // Every personnel action of the main window opens its real window.
    void mainWindowActionsOpenTheirWindows()
    {
        QMdiArea* area = m_main->MdiArea();
        // Employee 5 is made departed by hand, so the reinstatement and departed-profile actions
        // have an employee to pick.
        AppDatabase().ExecSql(QStringLiteral("insert into empjout(Id, EmpId, Distype) values (1, 5, '辞职')"));
        AppDatabase().ExecSql(QStringLiteral("update employee set JoutId=1 where Id=5"));
        TRecordingMessageHandler messages;
        // Each action opens an employee picker, so an answer choosing the first match is
        // registered before every trigger; the checks below show that for the two departed-only
        // actions this is employee 5.
        AnswerPickerWithFirstFound();
        m_main->FindAction(QStringLiteral("Action10"))->trigger();
        QCOMPARE(Windows<TPostmoveAddFrm>(area).size(), 1);
        AnswerPickerWithFirstFound();
        m_main->FindAction(QStringLiteral("Action11"))->trigger();
        QCOMPARE(Windows<TVacationAddFrm>(area).size(), 1);
        AnswerPickerWithFirstFound();
        m_main->FindAction(QStringLiteral("Action12"))->trigger();
        QCOMPARE(Windows<TDimissionAddFrm>(area).size(), 1);
        AnswerPickerWithFirstFound();
        TDisbackAddFrm* back = OpenWindow<TDisbackAddFrm>(QStringLiteral("Action13"));
        QVERIFY(back);
        QCOMPARE(back->Record().EmpId, 5);
        TEmpoffAddFrm* profile = OpenWindow<TEmpoffAddFrm>(QStringLiteral("Action15"));
        QVERIFY(profile);
        QCOMPARE(profile->Employee().Id, 5);
        QCOMPARE(profile->Dimission().Distype, QStringLiteral("辞职"));
        // None of the windows opened in this test showed a message.
        QVERIFY(messages.Messages().isEmpty());
    }

    // Drop-downs offer the pick list of their label as the option page left it.
    void pickListsAreReadByLabel_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("box");
        QTest::newRow("调职原因") << QStringLiteral("调职原因") << QStringLiteral("edtMoveReason1");
        QTest::newRow("休假类型") << QStringLiteral("休假类型") << QStringLiteral("edtVactype1");
        QTest::newRow("离职类型") << QStringLiteral("离职类型") << QStringLiteral("edtDistype1");
        QTest::newRow("职务") << QStringLiteral("职务") << QStringLiteral("edtBackDuty1");
    }

    void pickListsAreReadByLabel()
    {
        QFETCH(QString, label);
        QFETCH(QString, box);
        // Two entries are saved for the label; the checks require indexes above 0, so neither
        // saved entry may be the first item of the box.
        PickLists().SaveList(label, QStringLiteral("甲种\n乙种"));
        // The forms are built directly rather than through the main window, and unique_ptr deletes
        // them when the test ends; if more than one form has the named box, the loop keeps the
        // last match.
        const std::unique_ptr<QWidget> windows[] = {
            std::make_unique<TPostmoveAddFrm>(), std::make_unique<TVacationAddFrm>(),
            std::make_unique<TDimissionAddFrm>(), std::make_unique<TDisbackAddFrm>()};
        QComboBox* found = nullptr;
        for (const auto& window : windows)
            if (auto* combo = window->findChild<QComboBox*>(box))
                found = combo;
        QVERIFY(found);
        QVERIFY(found->findText(QStringLiteral("甲种")) > 0);
        QVERIFY(found->findText(QStringLiteral("乙种")) > 0);
    }

    // The departed profile saves its dimission page with the profile.
    void departedProfileEditsItsDimission()
    {
        AppDatabase().ExecSql(QStringLiteral("insert into empjout(Id, EmpId, Distype) values (1, 6, '辞职')"));
        AppDatabase().ExecSql(QStringLiteral("update employee set JoutId=1 where Id=6"));
        TEmpoffListFrm* departed = OpenWindow<TEmpoffListFrm>(QStringLiteral("EmpoffListAction1"));
        QVERIFY(departed);
        TEmpoffEditFrm* editor = departed->OpenCurrent();
        QVERIFY(editor);
        QCOMPARE(editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"))->tabText(0),
                 QStringLiteral("离职信息"));
        // An existing departed record is edited, so New is hidden and the window starts
        // unmodified; once a value changes, Close stays disabled until the change is saved.
        QVERIFY(!editor->ToolAction(QStringLiteral("NewAction1"))->isVisible());
        QVERIFY(!editor->Modified());
        Choose(editor, QStringLiteral("edtDistype1"), QStringLiteral("退休"));
        QVERIFY(editor->Modified());
        QVERIFY(!editor->ToolAction(QStringLiteral("CloseAction1"))->isEnabled());
        TRecordingMessageHandler messages;
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY(!editor->Modified());
        QCOMPARE(StoredValue(QStringLiteral("select Distype from empjout where Id=1")).toString(),
                 QStringLiteral("退休"));
        // Saving writes both the dismissal row and the value shown in the list's current row.
        QCOMPARE(departed->Set().FieldByName(QStringLiteral("Distype"))->AsString(), QStringLiteral("退休"));
        QVERIFY(StoredValue(QStringLiteral("select OutDutyDate from empjout where Id=1")).isValid());
    }

    // Every list prints its rows with its criteria, every record window its one record.
    void everyListAndRecordPrints()
    {
        // Each entry is the print group and the row count of each data set the hook received.
        QList<QPair<int, QList<int>>> printed; // group, rows of each data set (a criteria row is being edited: 0)
        SetPrintHook([&printed](int group, const QList<TDataSet*>& sets, const QList<TGridColumn>&) {
            QList<int> rows;
            for (TDataSet* set : sets)
                rows << set->RecordCount();
            printed.append({group, rows});
        });
        auto exec = [](const char* sql) { AppDatabase().ExecSql(QString::fromUtf8(sql)); };
        // One record for each list: employee 3 is dismissed and reinstated, while employee 4 is
        // dismissed with JoutId set, so the dismissal list has two rows and the departed list one.
        exec("insert into postmove(Id, EmpId, MoveDate, DeptId2, Duty2, MoveReason) values (1, 1, '2023-01-01', '01', "
             "'主管', '晋升')");
        exec("insert into vacation(Id, EmpId, Typ) values (1, 2, '年假')");
        exec("insert into empjout(Id, EmpId, Distype) values (1, 3, '辞职')");
        exec("insert into empback(JoutId, BackDuty) values (1, '主管')");
        exec("insert into empjout(Id, EmpId, Distype) values (2, 4, '退休')");
        exec("update employee set JoutId=2 where Id=4");

        QMdiArea* area = m_main->MdiArea();
        ShowModuleWindow<TPostmoveListFrm>()->ToolAction(QStringLiteral("PrintAction1"))->trigger();
        ShowModuleWindow<TVacationListFrm>()->ToolAction(QStringLiteral("PrintAction1"))->trigger();
        ShowModuleWindow<TDimissionListFrm>()->ToolAction(QStringLiteral("PrintAction1"))->trigger();
        ShowModuleWindow<TDisbackListFrm>()->ToolAction(QStringLiteral("PrintAction1"))->trigger();
        TEmpoffListFrm* departed = ShowModuleWindow<TEmpoffListFrm>();
        departed->ToolAction(QStringLiteral("PrintAction1"))->trigger();
        // Each list hands its rows followed by empty criteria sets, and the departed list hands
        // two of them; the group numbers are compared as given.
        QCOMPARE(printed,
                 (QList<QPair<int, QList<int>>>{{3, {1, 0}}, {7, {1, 0}}, {6, {2, 0}}, {19, {1, 0}}, {18, {1, 0, 0}}}));
        printed.clear();

        for (TListFrm* list : QList<TListFrm*>{
                 Windows<TPostmoveListFrm>(area).value(0), Windows<TVacationListFrm>(area).value(0),
                 Windows<TDimissionListFrm>(area).value(0), Windows<TDisbackListFrm>(area).value(0), departed}) {
            // Editing opens the list's current record as the active subwindow, and the
            // dynamic_cast confirms it is a record window before printing.
            list->ToolAction(QStringLiteral("EditAction1"))->trigger();
            auto* editor = dynamic_cast<TEditFrm*>(area->activeSubWindow()->widget());
            QVERIFY(editor);
            editor->ToolAction(QStringLiteral("PrintAction1"))->trigger();
        }
        // The departed card hands its scanned images beside the person (none here).
        QCOMPARE(printed, (QList<QPair<int, QList<int>>>{{11, {1}}, {12, {1}}, {15, {1}}, {16, {1}}, {17, {1, 0}}}));
        // The hook captures printed by reference, so it is cleared before that local list goes out
        // of scope.
        SetPrintHook({});
    }
};

QTEST_MAIN(TestDepartedWindows)
#include "tst_departedwindows.moc"
