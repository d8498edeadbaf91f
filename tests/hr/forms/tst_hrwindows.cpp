// The reward and appraisal windows as a personnel officer uses them: opened from the desk of the real main
// window, a record picked, typed, saved, found in the list, deleted only with the right; an editor that
// outlives its list; the appraisal lists of the option page reaching the editor.
#include "app/forms/TApplicationRunner.h"
#include "app/forms/TgzDeskFrm.h"
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "hr/TRewardSet.h"
#include "hr/forms/TRewardEditFrm.h"
#include "hr/forms/TRewardListFrm.h"
#include "hr/forms/TTestEditFrm.h"
#include "hr/forms/TTestListFrm.h"
#include "hr/forms/TTrainCourseListFrm.h"
#include "hr/forms/TTrainEditFrm.h"
#include "hr/forms/TTrainListFrm.h"
#include "hr/forms/TTrainOrganListFrm.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/TSampleData.h"
#include "personnel/forms/TqmImgBtn.h"
#include "security/TOperator.h"
#include "settings/TPickListSet.h"
#include "support/ColumnRows.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "ui/forms/TEditFrm.h"
#include "ui/forms/TListFrm.h"
#include "ui/forms/TqmComboBox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks up the line edit by object name anywhere under the given window and types into it through
// TypeText, so each test can fill a field by name in one call.
void Type(QWidget* window, const QString& objectName, const QString& text)
{
    TypeText(window->findChild<QLineEdit*>(objectName), text);
}

} // namespace

// Drives the reward, appraisal and training windows through the main window's MDI area. Each slot
// opens a list, creates or edits a record in an editor, and then checks three things: the messages
// recorded by TRecordingMessageHandler, the window state, and row counts read back with
// StoredNumber.
class TestHrWindows : public TMainWindowTestCase
{
    Q_OBJECT
public:
    TestHrWindows() : TMainWindowTestCase(6) {}

private slots:
    // Builds nine rows, one for each pairing of the three record kinds with the three ways of
    // closing. The ways are the subwindow's ✕, the 窗口→关闭 menu action and 全部关闭. addRow names each
    // row "<kind> <way>", for example "奖惩 ✕".
    void changedEditorsAskBeforeClosing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("way");
        for (const char* kind : {"奖惩", "考核", "培训"})
            for (const char* way : {"✕", "窗口→关闭", "全部关闭"})
                QTest::addRow("%s %s", kind, way) << QString::fromUtf8(kind) << QString::fromUtf8(way);
    }
    // A new record typed into an editor and not saved: every way of closing asks; 取消 keeps
    // the editor, 否 closes it and stores nothing.
    void changedEditorsAskBeforeClosing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, way);
        TRecordingMessageHandler messages;
        // Picks the list window by kind, with 培训 as the fallback branch. The result is cast to the
        // common TListFrm so that the same 新建 and close steps serve all three kinds.
        TListFrm* list = kind == QStringLiteral("奖惩")   ? static_cast<TListFrm*>(ShowModuleWindow<TRewardListFrm>())
                         : kind == QStringLiteral("考核") ? static_cast<TListFrm*>(ShowModuleWindow<TTestListFrm>())
                                                          : static_cast<TListFrm*>(ShowModuleWindow<TTrainListFrm>());
        // 新建 asks for a person first. The picker's answer is arranged before the trigger so that
        // the modal picker is answered when it opens.
        AnswerPickerWithFirstFound();
        list->ToolAction(QStringLiteral("NewAction1"))->trigger();
        // A QPointer is used so that the pointer reads null once the editor is destroyed; the
        // check after the 否 answer relies on this. value(0) yields null when no editor is open,
        // which the next line catches.
        QPointer<TEditFrm> editor = Windows<TEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);
        QVERIFY(editor->Modified());
        // Sums the three tables so that one test body serves every kind. The same sum is compared
        // after the editor is closed with 否, which shows that nothing was stored.
        const int stored = StoredNumber(QStringLiteral("select count(*) from rewards")) +
                           StoredNumber(QStringLiteral("select count(*) from tests")) +
                           StoredNumber(QStringLiteral("select count(*) from Trains"));
        // 退出 waits until the changes are saved or given up.
        QVERIFY(!editor->ToolAction(QStringLiteral("CloseAction1"))->isEnabled());
        // Closes the editor the way this row names. Flushing DeferredDelete makes a closed editor
        // actually destroyed, so the QPointer is cleared before it is checked.
        auto close = [&] {
            if (way == QStringLiteral("窗口→关闭"))
                m_main->findChild<QAction*>(QStringLiteral("CloseActiveItem1"))->trigger();
            else if (way == QStringLiteral("✕"))
                editor->SubWindow()->close();
            else
                m_main->findChild<QAction*>(QStringLiteral("CloseAllItem1"))->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // The answer is queued before closing because the question is asked inside the close
        // itself. 取消 must leave the editor alive and the question recorded.
        messages.QueueChoice(TMessageHandler::Answer::Cancel);
        close();
        QVERIFY(editor);
        QVERIFY2(messages.Last().contains(QStringLiteral("信息已修改, 是否保存?")), qPrintable(messages.Last()));
        // 否 must close the editor without saving. Both the null QPointer and the unchanged sum of
        // counts below confirm this.
        messages.QueueChoice(TMessageHandler::Answer::No);
        close();
        QVERIFY(!editor);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from rewards")) +
                     StoredNumber(QStringLiteral("select count(*) from tests")) +
                     StoredNumber(QStringLiteral("select count(*) from Trains")),
                 stored);
    }

    // 新建 → a person picked: the new record's window is the one in front, not its list.
    void newRecordComesToTheFront()
    {
        TRecordingMessageHandler messages;
        auto* list = ShowModuleWindow<TRewardListFrm>();
        AnswerPickerWithFirstFound();
        list->ToolAction(QStringLiteral("NewAction1"))->trigger();
        // Lets pending events run so that any queued activation of the new subwindow has happened
        // before the front window is compared.
        QCoreApplication::processEvents();
        auto* editor = Windows<TRewardEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);
        QCOMPARE(m_main->MdiArea()->currentSubWindow(), editor->SubWindow());
    }

    void deletedElsewhereIsSaid_data()
    {
        // Each row holds the action's object name on the editor's toolbar, labelled by its
        // caption.
        AddColumnRows<QString>("action", {{"刷新", "RefreshAction1"}, {"后一个", "NextAction1"}});
    }
    // A record deleted by someone else: 刷新 and a step through the list onto it say so
    // instead of showing what the list still held.
    void deletedElsewhereIsSaid()
    {
        QFETCH(QString, action);
        TRecordingMessageHandler messages;
        // Stores two rewards, one each for employees 1 and 2, with the day of the grant date equal
        // to the employee number. This gives the list two records to step between.
        for (int emp : {1, 2}) {
            RReward r;
            r.EmpId = emp;
            r.Title = QStringLiteral("嘉奖");
            r.Reasons = QStringLiteral("年度先进");
            r.GrantDate = QDate(2025, 1, emp);
            QVERIFY(TRewardSet::SaveRecord(r));
        }
        auto* list = ShowModuleWindow<TRewardListFrm>();
        list->Query();
        QCOMPARE(list->Store().RecordCount(), 2);
        // Makes the first record current and keeps its id. The other connection uses that id to
        // decide which row to delete.
        list->Store().DataSet().First();
        const int first = list->Store().CurrentId();
        list->ToolAction(QStringLiteral("EditAction1"))->trigger();
        auto* editor = Windows<TRewardEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);
        // A second connection to the same test database plays the other user, so the editor's own
        // store does not see the delete.
        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(QStringLiteral("sqlite"))));
        // For RefreshAction1 the OR term is true for every row, so both rewards go, including the
        // one open in the editor. For NextAction1 only rows whose Id differs from first are
        // deleted, so the current record stays and the one a step would reach is gone.
        other.ExecSql(QStringLiteral("delete from rewards where Id<>:Id or :Action='RefreshAction1'"),
                      {DBParam("Id", first), DBParam("Action", action)});
        editor->ToolAction(action)->trigger();
        // The recorded message carries a leading \r\n and a trailing tab, which are compared
        // exactly.
        QCOMPARE(messages.Last(), QStringLiteral("\r\n该记录已被其他用户删除\t"));
        // The name field is cleared, not left holding what the list still had.
        QVERIFY(editor->findChild<QLineEdit*>(QStringLiteral("edtName1"))->text().isEmpty());
    }

    // Follows a reward from the desk button to a saved record. Along the way it checks the order
    // of the required fields, the success message with the picked name, saving after the list has
    // gone, and a delete refused without right 17.
    void rewardRecordedFromTheDesk()
    {
        TRecordingMessageHandler messages;
        auto* desk = OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1"));
        QVERIFY(desk);
        // The desk's reward image button opens the reward list in the MDI area, which is then
        // found by type.
        QTest::mouseClick(desk->findChild<TqmImgBtn*>(QStringLiteral("imgBtnRsJiangChen1")), Qt::LeftButton);
        auto* list = Windows<TRewardListFrm>(m_main->MdiArea()).value(0);
        QVERIFY(list);

        AnswerPickerWithFirstFound();
        list->ToolAction(QStringLiteral("NewAction1"))->trigger();
        QPointer<TRewardEditFrm> editor = Windows<TRewardEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);
        const QString name = editor->findChild<QLineEdit*>(QStringLiteral("edtName1"))->text();
        QVERIFY(!name.isEmpty());
        // The kind is asked for first, then the reason.
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n奖惩类别必须填写\t"));
        editor->findChild<QComboBox*>(QStringLiteral("cbTitle1"))->setCurrentText(QStringLiteral("嘉奖"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n原因必须填写\t"));
        Type(editor, QStringLiteral("edtReasons1"), QStringLiteral("年度先进"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n保存成功, %1已嘉奖.\t").arg(name));
        QCOMPARE(editor->windowTitle(), QStringLiteral("奖惩:%1").arg(name));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from rewards where Title='嘉奖' and CancelDate is null")),
                 1);
        // The list's store already holds the new record after the editor's save.
        QCOMPARE(list->Store().RecordCount(), 1);

        // Closing the list leaves the editor working by key; without the delete right nothing is deleted.
        list->ToolAction(QStringLiteral("CloseAction1"))->trigger();
        // Deferred deletes are flushed so the list window is really gone before the editor saves
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Type(editor, QStringLiteral("edtNotes1"), QStringLiteral("已通报"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from rewards where Notes='已通报'")), 1);
        // Replaces the current operator with a clerk whose rights are ",16,". Right 17 is missing,
        // and the refusal message names it in parentheses.
        TOperator& op = CurrentOperator();
        op = TOperator();
        op.LoginId = QStringLiteral("clerk");
        op.Rights = QStringLiteral(",16,");
        messages.Clear();
        editor->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(messages.Messages(),
                 QStringList{QStringLiteral("\r\n对不起,您没有该功能的操作权限,请与管理员联系(17).\t")});
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from rewards")), 1);
        // With 17 granted, delete asks for confirmation. QueueAnswer(true) answers yes, and the
        // row count drops to zero.
        op.Rights = QStringLiteral(",16,17,");
        messages.QueueAnswer(true);
        editor->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from rewards")), 0);
    }

    // Choices typed on the appraisal option page (empty lines dropped) are the editor's next choices.
    void appraisalOptionsReachTheEditor()
    {
        TRecordingMessageHandler messages;
        auto* list = ShowModuleWindow<TTestListFrm>();
        // The option dialog is modal, so its handling is queued before the action fires. The
        // handler selects the 考核类别 label and puts four lines in the memo, two of them empty or
        // blank, before pressing OK.
        AnswerNextModal([](QWidget* dialog) {
            auto* page = dialog->findChild<QWidget*>(QStringLiteral("TestOptionFra"));
            auto* labels = page->findChild<QListWidget*>(QStringLiteral("ListBox1"));
            QCOMPARE(labels->item(0)->text(), QStringLiteral("考核类别"));
            labels->setCurrentRow(0);
            page->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))
                ->setPlainText(QStringLiteral("年度考核\n\n  \n季度考核\n"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OkBtn1")), Qt::LeftButton);
        });
        // The options action is found by its caption, not by object name. If several match, the
        // last one found is kept.
        QAction* options = nullptr;
        for (QAction* a : list->findChildren<QAction*>())
            if (a->text() == QStringLiteral("选项"))
                options = a;
        QVERIFY(options);
        options->trigger();
        // Of the memo's lines "年度考核", "", "  " and "季度考核", only the two non-blank ones are stored,
        // in order.
        QCOMPARE(PickLists().ChoicesByLabel(QStringLiteral("考核类别")),
                 (QStringList{QStringLiteral("年度考核"), QStringLiteral("季度考核")}));

        AnswerPickerWithFirstFound();
        list->ToolAction(QStringLiteral("NewAction1"))->trigger();
        auto* editor = Windows<TTestEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);
        auto* type = editor->findChild<QComboBox*>(QStringLiteral("cbTesType1"));
        // The editor's type box holds exactly the two stored choices.
        QCOMPARE(type->count(), 2);
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n类别必须填写\t"));
        // Index 1 is 季度考核, which the stored row is then checked for.
        type->setCurrentIndex(1);
        Type(editor, QStringLiteral("edtTesmark1"), QStringLiteral("88"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from tests where TesType='季度考核' and Tesmark=88")), 1);
        // A successful save clears the editor's modified state.
        QVERIFY(!editor->Modified());
    }

    // A training record from the desk's 培训 menu: the picked employee's name, number and department, the course
    // name picked from the catalogue (nothing else of the course), the caption with the new key. A course typed
    // in its dialog without dates keeps them empty, also after a rename.
    void trainingRecordedWithACatalogueCourse()
    {
        TRecordingMessageHandler messages;
        auto* courses = ShowModuleWindow<TTrainCourseListFrm>();
        AnswerNextModal([](QWidget* dialog) {
            TypeText(dialog->findChild<QLineEdit*>(QStringLiteral("edtCourseName1")), QStringLiteral("消防演练"));
            TypeText(dialog->findChild<QLineEdit*>(QStringLiteral("edtCourseHours1")), QStringLiteral("4"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOk1")), Qt::LeftButton);
        });
        // Adds a catalogue course with a name and hours but no dates; the dialog is answered
        // before 新建 opens it.
        courses->ToolAction(QStringLiteral("NewAction1"))->trigger();
        AnswerNextModal([](QWidget* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("edtCourseName1"));
            name->clear();
            TypeText(name, QStringLiteral("消防演练(春)"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOk1")), Qt::LeftButton);
        });
        // Renames the current course through its edit dialog. The query then confirms that the
        // hours are kept and both dates are still null.
        courses->ToolAction(QStringLiteral("EditAction1"))->trigger();
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from TrainCourses where CourseName='消防演练(春)' and "
                                             "CourseHours=4 and BeginDate is null and EndDate is null")),
                 1);

        auto* desk = OpenWindow<TgzDeskFrm>(QStringLiteral("DesktopAction1"));
        QAction* records = nullptr;
        // Looks up the 培训记录 entry by caption in the menu attached to the desk's 培训 image button.
        for (QAction* a : desk->findChild<TqmImgBtn*>(QStringLiteral("imgRsPeiXun1"))->findChild<QMenu*>()->actions())
            if (a->text() == QStringLiteral("培训记录"))
                records = a;
        QVERIFY(records);
        records->trigger();
        auto* list = Windows<TTrainListFrm>(m_main->MdiArea()).value(0);
        QVERIFY(list);
        // Its 设置 menu reaches the two catalogues.
        for (QAction* a : list->ToolAction(QStringLiteral("SettingsAction1"))->menu()->actions())
            if (a->text() == QStringLiteral("培训机构"))
                a->trigger();
        QVERIFY(Windows<TTrainOrganListFrm>(m_main->MdiArea()).value(0));
        ShowModuleWindow<TTrainListFrm>();
        AnswerPickerWithFirstFound();
        list->ToolAction(QStringLiteral("NewAction1"))->trigger();
        auto* editor = Windows<TTrainEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);
        // Before saving, the caption shows key 0. After the save it shows the new key 1.
        QCOMPARE(editor->windowTitle(), QStringLiteral("培训:0"));
        QVERIFY(editor->ToolAction(QStringLiteral("SaveAction1"))->isEnabled());
        const QString name = editor->findChild<QLineEdit*>(QStringLiteral("edtEmpname1"))->text();
        QVERIFY(!editor->findChild<QLineEdit*>(QStringLiteral("edtEmpdept1"))->text().isEmpty());
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n课程必须填写\t"));
        // The course picker is answered with its OK, which takes the only course in the catalogue.
        AnswerNextModal([](QWidget* picker) {
            QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("btnOk1")), Qt::LeftButton);
        });
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btnCourse1")), Qt::LeftButton);
        QCOMPARE(editor->findChild<QLineEdit*>(QStringLiteral("edtCourse1"))->text(), QStringLiteral("消防演练(春)"));
        // Only the course name is taken from the catalogue, so the organisation box stays empty.
        QVERIFY(editor->findChild<QComboBox*>(QStringLiteral("cbOrgan1"))->currentText().isEmpty());
        Type(editor, QStringLiteral("edtPoint1"), QStringLiteral("92.5"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n保存成功, %1已增加.\t").arg(name));
        QCOMPARE(editor->windowTitle(), QStringLiteral("培训:1"));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Trains where TrnId=1 and TrnPoint=92.5 and "
                                             "TrnCourse='消防演练(春)'")),
                 1);
        // Edited again from the list, twice: the version read with the row lets each save through.
        QPointer<TTrainEditFrm> open = editor;
        // Each pass closes the editor, flushes deferred deletes, and reopens the first row from
        // the list. It then replaces the score and saves. Both saves must be stored, so the
        // version read with the row lets each save through.
        for (const char* point : {"93", "94"}) {
            open->ToolAction(QStringLiteral("CloseAction1"))->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(open.isNull());
            list->Store().DataSet().First();
            list->ToolAction(QStringLiteral("EditAction1"))->trigger();
            open = Windows<TTrainEditFrm>(m_main->MdiArea()).value(0);
            QVERIFY(open);
            open->findChild<QLineEdit*>(QStringLiteral("edtPoint1"))->clear();
            Type(open, QStringLiteral("edtPoint1"), QString::fromUtf8(point));
            open->ToolAction(QStringLiteral("SaveAction1"))->trigger();
            // Exactly one row carries the new score; the earlier score was replaced rather than
            // added.
            QCOMPARE(StoredNumber(
                         QStringLiteral("select count(*) from Trains where TrnPoint=%1").arg(QString::fromUtf8(point))),
                     1);
        }
        // A negative score cannot be typed.
        auto* point = open->findChild<QLineEdit*>(QStringLiteral("edtPoint1"));
        // After "-5" is typed, the field holds no minus sign, so a negative score never reaches a
        // save.
        point->clear();
        Type(open, QStringLiteral("edtPoint1"), QStringLiteral("-5"));
        QVERIFY2(!point->text().contains(QLatin1Char('-')), qPrintable(point->text()));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets and windows these tests open need.
QTEST_MAIN(TestHrWindows)
#include "tst_hrwindows.moc"
