/*
 * Drives the post-move and vacation windows as a user would, each test against a sample
 * organisation that init connects afresh, with DeleteOpenModuleWindows called by cleanup after
 * each one. Windows are opened through the actions of the register or a list and then found among
 * the top-level widgets by OpenWindow. Combo boxes are filled through Choose, and date controls by
 * key presses or setDate. Messages are caught by TRecordingMessageHandler, whose queued answers
 * decide yes/no questions, while a modal picker is answered by a callback registered before the
 * click that opens it. Results are checked both in the windows and in the stored rows.
 */
#include "data/TDatabase.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "personnel/forms/TDeptTree.h"
#include "personnel/forms/TEmponListFrm.h"
#include "personnel/forms/TPostmoveAddFrm.h"
#include "personnel/forms/TPostmoveListFrm.h"
#include "personnel/forms/TVacationAddFrm.h"
#include "personnel/forms/TVacationListFrm.h"
#include "security/TOperator.h"
#include "support/SampleOrganisation.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TMainWindowSession.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

// The newest open window of that class.
template <typename T> T* OpenWindow()
{
    // Keeps the last match in the order topLevelWidgets returns them, and stays nullptr when no
    // window of that class is open.
    T* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<T*>(w))
            found = t;
    return found;
}

void Choose(QWidget* parent, const QString& name, const QString& text)
{
    auto* box = FindChild<QComboBox>(parent, name);
    // Focus and select-all come first so the typed text replaces what the box shows instead of
    // being added to it. The box must be editable, since lineEdit() is null otherwise.
    box->setFocus();
    box->lineEdit()->selectAll();
    TypeText(box->lineEdit(), text);
}

} // namespace

class TestPostmoveVacationWindows : public QObject
{
    Q_OBJECT

private slots:
    void init() { QVERIFY(ConnectSampleOrganisation({12, 3, 0})); }

    void cleanup() { DeleteOpenModuleWindows(); }

    // 调职 from the register: a new move saved, then changed and saved again in the same
    // window (by key, after stepping too), one row throughout.
    void moveFromTheRegisterSavesAgainByKey()
    {
        // The first employee of the register is the one moved; its id and name are kept to check
        // the window title, the messages and the stored row.
        TEmponListFrm list;
        TDataSet& rows = list.Set().DataSet();
        rows.First();
        const int empId = rows.FieldByName(QStringLiteral("Id"))->AsInteger();
        const QString name = rows.FieldByName(QStringLiteral("Name"))->AsString();
        list.findChild<QAction*>(QStringLiteral("PostMoveAction1"))->trigger();
        auto* editor = OpenWindow<TPostmoveAddFrm>();
        QVERIFY(editor);
        // A new move counts as changed before anything is typed.
        QVERIFY(editor->Modified());
        QCOMPARE(editor->windowTitle(), QStringLiteral("调职:%1").arg(name));

        TRecordingMessageHandler messages;
        // Saving checks one required input at a time. With nothing filled, the reason is asked for
        // first; once a reason is chosen, the target department is asked for.
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("调动原因必须填写"));
        Choose(editor, QStringLiteral("edtMoveReason1"), QStringLiteral("晋升"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("调后部门必须填写"));
        const QString target = Departments().DataSet().FieldByName(QStringLiteral("Code"))->AsString();
        // The picker is modal, so its answer is registered before the click that opens it. The
        // answer selects the current department of the shared set and confirms with btnPick1.
        AnswerNextModal([target](QWidget* modal) {
            QVERIFY(modal->findChild<TDeptTree*>()->SelectCode(target));
            QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("btnPick1")), Qt::LeftButton);
        });
        QTest::mouseClick(FindChild<QPushButton>(editor, QStringLiteral("btnDeptpick1")), Qt::LeftButton);
        // The chosen code is shown as its full path, the same text Departments().PathOf gives.
        QCOMPARE(FindChild<QLineEdit>(editor, QStringLiteral("edtPresentDept1"))->text(), Departments().PathOf(target));
        Choose(editor, QStringLiteral("edtDuty21"), QStringLiteral("主管"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last().trimmed(), QStringLiteral("保存成功, %1已调职.").arg(name));
        QVERIFY(!editor->Modified());
        // The save also moves the person: the join row's duty department becomes the picked code.
        QCOMPARE(StoredValue(QStringLiteral("select DutyDeptId from empjoin where EmpId=%1").arg(empId)).toString(),
                 target);

        // Three more saves in the same window: the first on the saved record, the others after
        // PriorAction1 and NextAction1 where those are enabled. Each round adds one 补 to the note
        // and must produce exactly one 已修改 message, which is why the recorder is cleared before
        // each save.
        for (const char* step : {"", "PriorAction1", "NextAction1"}) {
            if (*step && editor->ToolAction(QLatin1String(step))->isEnabled())
                editor->ToolAction(QLatin1String(step))->trigger();
            auto* note = FindChild<QPlainTextEdit>(editor, QStringLiteral("edtMoveNote1"));
            note->setFocus();
            TypeText(note, QStringLiteral("补"));
            QVERIFY(editor->Modified());
            messages.Clear();
            editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
            QCOMPARE(messages.Messages().size(), 1);
            QCOMPARE(messages.Last().trimmed(), QStringLiteral("保存成功, %1调职信息已修改.").arg(name));
        }
        // Every save updated the one move, leaving a single row whose note holds one 补 from each
        // of the three rounds.
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from postmove")).toInt(), 1);
        QCOMPARE(StoredValue(QStringLiteral("select MoveNote from postmove")).toString(), QStringLiteral("补补补"));
    }

    // Every input of the vacation window marks it changed, 申请日期 included; 销假日期 is kept.
    void everyVacationInputMarksTheWindowChanged_data()
    {
        // One row per input of the vacation window, seven in all, each named by the control's
        // object name.
        QTest::addColumn<QString>("control");
        for (const char* name : {"edtAppdate1", "edtVactype1", "edtBeginDate1", "edtEndDate1", "edtSanctionman1",
                                 "edtTermdate1", "edtRemarks1"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void everyVacationInputMarksTheWindowChanged()
    {
        QFETCH(QString, control);
        TVacationListFrm list;
        AnswerPickerWithFirstFound();
        list.ToolAction(QStringLiteral("NewAction1"))->trigger();
        auto* editor = OpenWindow<TVacationEditFrm>();
        QVERIFY(editor);
        Choose(editor, QStringLiteral("edtVactype1"), QStringLiteral("年假"));
        auto* termdate = FindChild<TqmNullableDateEdit>(editor, QStringLiteral("edtTermdate1"));
        // Switches the nullable Termdate control on before the first save. The refresh then shows
        // today's date stored in Termdate, so the switched-on control is saved with that day
        // rather than left empty.
        termdate->CheckBox()->click();
        TRecordingMessageHandler messages;
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY(messages.Last().trimmed().startsWith(QStringLiteral("保存成功")));
        QCOMPARE(list.Set().RecordCount(), 1);
        list.ToolAction(QStringLiteral("RefreshAction1"))->trigger();
        QCOMPARE(list.Set().FieldByName(QStringLiteral("Termdate"))->AsDate(), QDate::currentDate());
        // The saved window starts out unchanged, so a Modified() result below can only come from
        // the single input edited next.
        QVERIFY(!editor->Modified());

        QWidget* input = FindChild<QWidget>(editor, control);
        input->setFocus();
        // Each kind of control gets an input it accepts: a date picker gets a Key_Up press, a
        // nullable date gets the press on its inner picker, a combo box gets text in its line
        // edit, and any other input gets typed text.
        if (auto* picker = qobject_cast<TqmDateTimePicker*>(input))
            QTest::keyClick(picker, Qt::Key_Up);
        else if (auto* date = qobject_cast<TqmNullableDateEdit*>(input))
            QTest::keyClick(date->Picker(), Qt::Key_Up);
        else if (auto* box = qobject_cast<QComboBox*>(input))
            TypeText(box->lineEdit(), QStringLiteral("x"));
        else
            TypeText(input, QStringLiteral("x"));
        QVERIFY(editor->Modified());
    }

    // The window shows the vacation's days as the dates change; a second vacation of the same
    // person in the same days is asked about, and declining saves nothing.
    void vacationDaysAndOverlaps()
    {
        TVacationListFrm list;
        // Opens a fresh vacation window from the list and fills its type and dates, setting the
        // end date before the begin date.
        auto newVacation = [&list](const QDate& from, const QDate& to) {
            AnswerPickerWithFirstFound();
            list.ToolAction(QStringLiteral("NewAction1"))->trigger();
            auto* editor = OpenWindow<TVacationEditFrm>();
            Choose(editor, QStringLiteral("edtVactype1"), QStringLiteral("年假"));
            FindChild<TqmDateTimePicker>(editor, QStringLiteral("edtEndDate1"))->setDate(to);
            FindChild<TqmDateTimePicker>(editor, QStringLiteral("edtBeginDate1"))->setDate(from);
            return editor;
        };
        auto* first = newVacation(QDate(2026, 12, 10), QDate(2026, 12, 21));
        // A worked count: 2026-12-10 is a Thursday, so the 12 days up to 2026-12-21 include two
        // weekends and 8 days from Monday to Friday, which are the figures the label shows.
        QCOMPARE(FindChild<QLabel>(first, QStringLiteral("lblDays1"))->text(), QStringLiteral("12天, 其中工作日8天"));
        TRecordingMessageHandler messages;
        first->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY(messages.Last().trimmed().startsWith(QStringLiteral("保存成功")));
        // The first window is closed and its deferred deletion flushed, so the next OpenWindow
        // finds the second editor rather than this one.
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // 20 and 21 December fall inside the first vacation, so saving asks about the overlap.
        auto* second = newVacation(QDate(2026, 12, 20), QDate(2026, 12, 24));
        messages.Clear();
        // The first question is answered no. The message names the saved vacation by its dates and
        // type, no row is added and the window stays changed. The repeat, answered yes, saves a
        // second row.
        messages.QueueAnswer(false);
        second->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY2(messages.Last().contains(QStringLiteral("2026-12-10 至 2026-12-21 年假")),
                 qPrintable(messages.Last()));
        QCOMPARE(list.Set().RecordCount(), 1);
        QVERIFY(second->Modified());
        messages.QueueAnswer(true);
        second->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QVERIFY(messages.Last().trimmed().startsWith(QStringLiteral("保存成功")));
        QCOMPARE(list.Set().RecordCount(), 2);
    }

    // 调职记录 and 休假记录 of the register list the current employee's rows only, chosen by key.
    void recordsOfTheCurrentEmployeeByKey()
    {
        // Codes 1, 10 and 21 all contain the digit 1, and two of them begin with it, so a match by
        // prefix or substring would list more than one person. One row per list proves the match
        // is on the whole key.
        AppDatabase().ExecSql(QStringLiteral("update empjoin set Code='1' where EmpId=1"));
        AppDatabase().ExecSql(QStringLiteral("update empjoin set Code='10' where EmpId=2"));
        AppDatabase().ExecSql(QStringLiteral("update empjoin set Code='21' where EmpId=3"));
        for (int id = 1; id <= 3; ++id) {
            // The move and vacation ids equal the employee ids, one of each per person.
            AppDatabase().ExecSql(
                QStringLiteral("insert into postmove(Id, EmpId, MoveDate, DeptId2, Duty2, MoveReason) "
                               "values (%1, %1, '2023-01-01', '01', 'x', 'y')")
                    .arg(id));
            AppDatabase().ExecSql(
                QStringLiteral("insert into vacation(Id, EmpId, Typ) values (%1, %1, '年假')").arg(id));
        }
        TEmponListFrm list;
        QVERIFY(list.Set().DataSet().Locate(QStringLiteral("Id"), 1));
        list.findChild<QAction*>(QStringLiteral("PostmoveListAction1"))->trigger();
        auto* moves = OpenWindow<TPostmoveListFrm>();
        QVERIFY(moves);
        QCOMPARE(moves->Set().RecordCount(), 1);
        QCOMPARE(moves->Set().FieldByName(QStringLiteral("EmpCode"))->AsString(), QStringLiteral("1"));
        // The person stays in the visible criteria, not as a hidden condition: 重置 and 查询
        // list everyone again.
        QCOMPARE(moves->findChild<QLineEdit*>(QStringLiteral("edtEmpCode1"))->text(), QStringLiteral("1"));
        // The employee's code is a visible criterion rather than a hidden one, so resetting and
        // querying again lists all three moves.
        moves->ResetCriteria();
        moves->Query();
        QCOMPARE(moves->Set().RecordCount(), 3);
        list.findChild<QAction*>(QStringLiteral("VacationListAction1"))->trigger();
        auto* vacations = OpenWindow<TVacationListFrm>();
        QVERIFY(vacations);
        QCOMPARE(vacations->Set().RecordCount(), 1);
        QCOMPARE(vacations->Set().FieldByName(QStringLiteral("EmpId"))->AsInteger(), 1);
    }
};

QTEST_MAIN(TestPostmoveVacationWindows)
#include "tst_postmovevacationwindows.moc"
