// Recruitment as a recruiter uses it through the real main window: a job set up from the
// applicant list's settings, an applicant recorded for it, joined through the 入职 action,
// and the person found on the job with department and post; the windows closed and opened again.
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "data/TGridLayout.h"
#include "hr/TEmpjoinSet.h"
#include "hr/TZpapplySet.h"
#include "hr/TZpjobSet.h"
#include "hr/forms/TEmpjoinEditFrm.h"
#include "hr/forms/TEmpjoinListFrm.h"
#include "hr/forms/TTestListFrm.h"
#include "hr/forms/TZpapplyEditFrm.h"
#include "hr/forms/TZpapplyListFrm.h"
#include "hr/forms/TZpjobListFrm.h"
#include "hr/forms/TZpjobPickFrm.h"
#include "personnel/TEmponSet.h"
#include "personnel/forms/TDeptTree.h"
#include "personnel/forms/TEmponListFrm.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TModalAnswer.h"
#include "support/forms/TTyping.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TqmGridBase.h"
#include "ui/forms/TqmGridcx.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Answers the next picker with its first row.
void PickFirstRow()
{
    // The answer has to be queued before the action that opens the picker, because the picker runs
    // modally inside that action. Clicking btnOk1 without moving the selection accepts whatever
    // row the picker starts on.
    AnswerNextModal(
        [](QWidget* picker) { QTest::mouseClick(FindChild<QPushButton>(picker, "btnOk1"), Qt::LeftButton); });
}

// Matches on the action's visible text, not its object name, and returns the first match in
// findChildren order, or nullptr when no action has that text.
QAction* MenuItem(QWidget* window, const QString& text)
{
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Files one application of person for job through the store's own applicant save, with an empty
// image set. person is taken by reference so the ids the save assigns reach the caller; the tests
// read person.Id and the returned application's Id and EmpId.
RZpapply Apply(TZpapplySet& store, const RZpjob& job, REmployee& person)
{
    RZpapply apply;
    apply.JobId = job.Id;
    REmpimgs images;
    store.SaveApplicant(person, apply, images);
    return apply;
}

} // namespace

// Each slot drives the main window supplied by TMainWindowTestCase through m_main. It opens
// windows by their action names and checks each result twice: on screen, and with SQL counts
// against the stored tables.
class TestRecruitmentWindows : public TMainWindowTestCase
{
    Q_OBJECT
public:
    TestRecruitmentWindows() : TMainWindowTestCase(3) {}

private slots:
    void jobApplicantJoiningOnTheJob()
    {
        // Captures the texts the windows would show and hands back queued answers to their
        // questions. Messages(), Last() and the Queue calls are how a test reads validation text
        // and replies to confirmations without a real dialog.
        TRecordingMessageHandler messages;
        QMdiArea* area = m_main->MdiArea();
        // Held as a QPointer so that, once the window is closed and deleted, the test can see the
        // pointer go null.
        QPointer<TZpapplyListFrm> applicants = OpenWindow<TZpapplyListFrm>(QStringLiteral("ZpapplyListAction1"));
        QVERIFY(applicants);
        // The applicant grid's popup must read, in this order: 添加, 修改, a separator, 入职, and a
        // separator.
        const QList<QAction*> popup = applicants->Grid()->PopupMenuQm()->actions();
        QCOMPARE(popup.value(0)->text(), QStringLiteral("添加"));
        QCOMPARE(popup.value(1)->text(), QStringLiteral("修改"));
        QVERIFY(popup.value(2)->isSeparator() && popup.value(4)->isSeparator());
        QCOMPARE(popup.value(3)->text(), QStringLiteral("入职"));

        // The job, from the applicant list's settings menu.
        QAction* jobs = MenuItem(applicants, QStringLiteral("招聘项目"));
        QVERIFY(jobs);
        jobs->trigger();
        // The settings entry opens the job list as an MDI child rather than returning it, so the
        // window is fetched from the area. value(0) yields null when no such window opened, which
        // the next check catches.
        TZpjobListFrm* jobList = Windows<TZpjobListFrm>(area).value(0);
        QVERIFY(jobList);
        // Queued before NewAction1 because the job editor is modal. The amount starts at 1. The
        // first OK, with no name, is refused and the dialog stays open. The name and requirement
        // are then filled and the second OK saves.
        AnswerNextModal([](QWidget* dialog) {
            QCOMPARE(FindChild<QLineEdit>(dialog, "edtAmount1")->text(), QStringLiteral("1"));
            QTest::mouseClick(FindChild<QPushButton>(dialog, "btnOk1"), Qt::LeftButton); // no name yet
            TypeText(FindChild<QLineEdit>(dialog, "edtJobName1"), QStringLiteral("出纳"));
            FindChild<QPlainTextEdit>(dialog, "memRequirement1")->setPlainText(QStringLiteral("会计专业"));
            QTest::mouseClick(FindChild<QPushButton>(dialog, "btnOk1"), Qt::LeftButton);
        });
        jobList->ToolAction(QStringLiteral("NewAction1"))->trigger();
        // The refused first OK gives the first recorded message. The count of 1 that follows shows
        // the refusal stored nothing and the second OK stored exactly one job.
        QCOMPARE(messages.Messages().value(0), QStringLiteral("\r\n岗位名称必须填写\t"));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpjobs where JobName='出纳'")), 1);
        // The job list shows the new job without a refresh, so it reloaded itself after the modal
        // save.
        QCOMPARE(jobList->Store().RecordCount(), 1);

        // The applicant, for the picked job.
        PickFirstRow();
        // NewAction1 first asks for a job through the picker answered just above. It then opens an
        // editor in the MDI area with that job's name filled in.
        applicants->ToolAction(QStringLiteral("NewAction1"))->trigger();
        QPointer<TZpapplyEditFrm> editor = Windows<TZpapplyEditFrm>(area).value(0);
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("新应聘"));
        QCOMPARE(FindChild<QLineEdit>(editor, "edtJobName1")->text(), QStringLiteral("出纳"));
        QCOMPARE(FindChild<QLineEdit>(editor, "edtName1")->maxLength(), 30); // as long as the column
        TypeText(FindChild<QLineEdit>(editor, "edtName1"), QStringLiteral("周八"));
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        // The title moving from 新应聘 to 应聘:周八 shows the editor switched over to the stored record.
        QCOMPARE(editor->windowTitle(), QStringLiteral("应聘:周八"));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpapply a, employee e where a.EmpId=e.Id and "
                                             "e.Name='周八'")),
                 1);
        QCOMPARE(applicants->Store().RecordCount(), 1);
        // The stored person's id is kept to find that person's empjoin row and on-job entry later.
        const int person = editor->Employee().Id;

        // Joined through the main window's 入职: the kinds are asked for in order.
        PickFirstRow();
        // Action9 is the main window's 入职. It first asks for an applicant through the picker
        // queued just before. 周八 is the only applicant at this point, and the title confirms that
        // is who was picked.
        QPointer<TEmpjoinEditFrm> joining = OpenWindow<TEmpjoinEditFrm>(QStringLiteral("Action9"));
        QVERIFY(joining);
        QCOMPARE(joining->windowTitle(), QStringLiteral("入职:周八"));
        // Each save with fields missing names one missing field at a time. 聘用方式 comes first, then
        // 聘用部门 once the employ type is set.
        joining->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n聘用方式必须填写\t"));
        FindChild<QComboBox>(joining, "cbEmployType1")->setCurrentText(QStringLiteral("合同制"));
        joining->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n聘用部门必须填写\t"));
        QString picked;
        // The department picker is answered by selecting code 01 in its tree. picked is captured
        // by reference so the test can confirm the tree really took the code before btnPick1 is
        // clicked.
        AnswerNextModal([&picked](QWidget* picker) {
            auto* tree = FindChild<TDeptTree>(picker, "TreeView1");
            tree->SelectCode(QStringLiteral("01"));
            picked = tree->SelectedCode();
            QTest::mouseClick(FindChild<QPushButton>(picker, "btnPick1"), Qt::LeftButton);
        });
        QTest::mouseClick(FindChild<QPushButton>(joining, "btnJoinDept1"), Qt::LeftButton);
        QCOMPARE(picked, QStringLiteral("01"));
        FindChild<QComboBox>(joining, "cbJoinDuty1")->setCurrentText(QStringLiteral("出纳员"));
        // Without a 档案号 the joining asks first; 取消 files nothing.
        messages.QueueAnswer(false);
        joining->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("档案号为空, 仍要保存吗?"));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empjoin where EmpId=%1").arg(person)), 0);
        // A 档案号 another person holds is asked about as in the profile editor.
        const QString held = StoredText(QStringLiteral("select top 1 Code from empjoin where Code<>'' order by EmpId"));
        QVERIFY(!held.isEmpty());
        TypeText(FindChild<QLineEdit>(joining, "edtCode1"), held);
        messages.QueueAnswer(false);
        joining->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        // startsWith is used because the message goes on after the code. On failure QVERIFY2
        // prints the whole message.
        QVERIFY2(messages.Last().startsWith(QStringLiteral("档案号 %1 已被").arg(held)), qPrintable(messages.Last()));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empjoin where EmpId=%1").arg(person)), 0);
        // Cleared first so the field ends up holding only the new code.
        FindChild<QLineEdit>(joining, "edtCode1")->clear();
        TypeText(FindChild<QLineEdit>(joining, "edtCode1"), QStringLiteral("J-0001"));
        // A code no one holds raises no question, so this save goes through with no queued answer.
        // The row checked below shows the picked department 01 and the combobox's 出纳员 are what got
        // stored.
        joining->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        QCOMPARE(messages.Last(), QStringLiteral("\r\n操作成功, 周八的入职信息已保存.\t"));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empjoin where EmpId=%1 and DutyDeptId='01' and "
                                             "DutyName='出纳员'")
                                  .arg(person)),
                 1);

        // On the job, no longer an applicant.
        TEmponListFrm* onJob = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        QVERIFY(onJob);
        auto& rows = onJob->Store().DataSet();
        // Locate succeeds only if the on-job list's data holds the person's Id.
        QVERIFY(rows.Locate(QStringLiteral("Id"), person));
        applicants->ToolAction(QStringLiteral("RefreshAction1"))->trigger();
        // After a refresh the applicant list is empty: joining took its only applicant out.
        QCOMPARE(applicants->Store().RecordCount(), 0);

        // Closed and opened again from the navigation entry.
        applicants->ToolAction(QStringLiteral("CloseAction1"))->trigger();
        // Closing leaves the window to a deferred delete. Flushing DeferredDelete events runs that
        // delete now, so the QPointer is already null at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!applicants);
        // The navigation entry builds a new list window after the old one was deleted.
        QVERIFY(OpenWindow<TZpapplyListFrm>(QStringLiteral("ZpapplyListAction1")));
    }

    // 新建 for someone already among the applicants (same name and identity number): 是 files the
    // application for that person, whose photo and file stay; 否 enters a second person; 取消 files nothing.
    void newApplicationOfAnExistingApplicant_data()
    {
        // Expected counts per answer to the question about an existing applicant. 是 gives 1 person
        // with 2 applications. 否 gives 2 persons with 2 applications. 取消 leaves 1 person with 1
        // application.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("persons");
        QTest::addColumn<int>("applications");
        QTest::newRow("yes") << int(TMessageHandler::Answer::Yes) << 1 << 2;
        QTest::newRow("no") << int(TMessageHandler::Answer::No) << 2 << 2;
        QTest::newRow("cancel") << int(TMessageHandler::Answer::Cancel) << 1 << 1;
    }
    void newApplicationOfAnExistingApplicant()
    {
        QFETCH(int, choice);
        QFETCH(int, persons);
        QFETCH(int, applications);
        TRecordingMessageHandler messages;
        // The job and the first application are filed straight through the stores, so the window
        // meets an applicant who already exists.
        TZpjobSet jobs;
        RZpjob clerk;
        clerk.JobName = QStringLiteral("文员");
        QVERIFY(jobs.Save(clerk));
        TZpapplySet store;
        store.Open();
        REmployee person;
        person.Name = QStringLiteral("吴九");
        person.IdCode = QStringLiteral("11010519491231002X");
        person.Tel = QStringLiteral("13900001111");
        Apply(store, clerk, person);

        TZpapplyListFrm* applicants = OpenWindow<TZpapplyListFrm>(QStringLiteral("ZpapplyListAction1"));
        QVERIFY(applicants);
        PickFirstRow();
        applicants->ToolAction(QStringLiteral("NewAction1"))->trigger();
        QPointer<TZpapplyEditFrm> editor = Windows<TZpapplyEditFrm>(m_main->MdiArea()).value(0);
        QVERIFY(editor);
        TypeText(FindChild<QLineEdit>(editor, "edtName1"), QStringLiteral("吴九"));
        // The identity number is typed with a lower-case x where the stored one ends in X. The
        // question expected below shows the two are treated as the same number.
        TypeText(FindChild<QLineEdit>(editor, "edtIdCode1"), QStringLiteral("11010519491231002x"));
        // QueueChoice answers the three-way question. The QueueAnswer(true) that follows is only
        // used on the 否 path, where a second question follows.
        messages.QueueChoice(TMessageHandler::Answer(choice));
        messages.QueueAnswer(true); // "已被 吴九 使用, 仍要保存吗?" after 否
        editor->ToolAction(QStringLiteral("SaveAction1"))->trigger();
        // The first message must be the question naming the existing applicant. All messages are
        // joined with | for the failure text.
        QVERIFY2(messages.Messages().value(0).contains(QStringLiteral("应聘库中已有吴九")),
                 qPrintable(messages.Messages().join('|')));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee where Name='吴九'")), persons);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpapply a, employee e where a.EmpId=e.Id and "
                                             "e.Name='吴九'")),
                 applications);
        // On 是 the editor loads the existing person. It shows their Id and the telephone stored
        // earlier, though only the name and identity number were typed, and it is left unmodified.
        if (choice == int(TMessageHandler::Answer::Yes)) {
            QCOMPARE(editor->Employee().Id, person.Id);
            QCOMPARE(FindChild<QLineEdit>(editor, "edtTel1")->text(), QStringLiteral("13900001111"));
            QVERIFY(!editor->Modified());
        }
        // Only 取消 leaves the editor modified, since only then is nothing saved.
        QCOMPARE(editor->Modified(), choice == int(TMessageHandler::Answer::Cancel));
    }

    // A picker shows its list's stored layout (the job picker the jobs list's); the appraisal
    // list keeps its layout under 24 and still reads one stored under 32 by earlier versions.
    void pickersAndAppraisalsLoadTheirStoredLayouts()
    {
        TZpjobSet jobs;
        RZpjob clerk;
        clerk.JobName = QStringLiteral("文员");
        QVERIFY(jobs.Save(clerk));
        // Hides the first visible column in a copy of the columns and stores that copy under
        // layoutId, then returns the hidden field's name. The grid the columns came from is not
        // changed; only the stored layout is.
        auto hideFirstShown = [](int layoutId, QList<TGridColumn> columns) {
            QString hidden;
            for (TGridColumn& c : columns)
                if (c.visible && hidden.isEmpty()) {
                    c.visible = false;
                    hidden = c.field;
                }
            TGridLayout::Save(AppDatabase(), layoutId, TGridLayout::Serialize(columns));
            return hidden;
        };
        // Lists the fields of the grid's visible columns, in column order.
        auto shown = [](TqmGridBase* grid) {
            QStringList fields;
            for (const TGridColumn& c : grid->Columns())
                if (c.visible)
                    fields << c.field;
            return fields;
        };
        QString hidden;
        {
            // This picker exists only to read the default columns. Its block ends before the
            // picker under test is built, so that second construction has to read the layout just
            // stored under 19.
            TZpjobPickFrm fresh([](const RZpjob&) { return int(QDialog::Accepted); });
            auto* grid = fresh.findChild<TqmGridBase*>(QStringLiteral("Grid1"));
            QVERIFY(grid);
            hidden = hideFirstShown(19, grid->Columns());
        }
        TZpjobPickFrm picker([](const RZpjob&) { return int(QDialog::Accepted); });
        QVERIFY(!shown(picker.findChild<TqmGridBase*>(QStringLiteral("Grid1"))).contains(hidden));

        QString earlier;
        {
            TTestListFrm fresh;
            // Stores a layout under 32 in the same way, standing in for a layout an earlier
            // version stored.
            earlier = hideFirstShown(32, fresh.Grid()->Columns());
        }
        {
            TTestListFrm list;
            QVERIFY(!shown(list.Grid()).contains(earlier));
            // The list has just read the layout stored under 32. Saving it under kLayoutId is what
            // makes the later Load of 24 report a stored row.
            list.Grid()->SaveLayout(TTestListFrm::kLayoutId);
        }
        bool stored = false;
        TGridLayout::Load(AppDatabase(), 24, &stored);
        QVERIFY(stored);
        // With the rows under 32 deleted, a new list that still hides the column can only have
        // read the layout stored under 24.
        AppDatabase().ExecSql(QStringLiteral("delete from syscols where F02=32"));
        TTestListFrm list;
        QVERIFY(!shown(list.Grid()).contains(earlier));
    }

    // Deleting from the windows: a job says how many applicants it concerns; an applicant with two applications
    // keeps the person when one goes; a joining with later history stays, one without makes the person an
    // applicant again.
    void deletingThroughTheWindows()
    {
        TRecordingMessageHandler messages;
        QMdiArea* area = m_main->MdiArea();
        TZpjobSet jobs;
        RZpjob clerk;
        clerk.JobName = QStringLiteral("文员");
        clerk.Requirement = QStringLiteral("大专");
        // The driver job is copied from the clerk job, so only the name differs between them.
        RZpjob driver = clerk;
        driver.JobName = QStringLiteral("司机");
        QVERIFY(jobs.Save(clerk));
        QVERIFY(jobs.Save(driver));
        TZpapplySet store;
        store.Open();
        REmployee twice;
        twice.Name = QStringLiteral("两次");
        // 两次 applies to both jobs and 一次 only to 文员. That gives 3 applications in the list, and 2
        // applicants concerned by 文员.
        const RZpapply first = Apply(store, clerk, twice);
        Apply(store, driver, twice);
        REmployee once;
        once.Name = QStringLiteral("一次");
        const RZpapply single = Apply(store, clerk, once);

        TZpapplyListFrm* applicants = OpenWindow<TZpapplyListFrm>(QStringLiteral("ZpapplyListAction1"));
        QVERIFY(applicants);
        QCOMPARE(applicants->Store().RecordCount(), 3);

        MenuItem(applicants, QStringLiteral("招聘项目"))->trigger();
        TZpjobListFrm* jobList = Windows<TZpjobListFrm>(area).value(0);
        // The job list is positioned on 文员 before DeleteAction1. The question counts its 2
        // applicants, and answering false keeps both jobs.
        QVERIFY(jobList->Set().DataSet().Locate(QStringLiteral("Id"), clerk.Id));
        messages.QueueAnswer(false);
        jobList->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QVERIFY2(messages.Last().contains(QStringLiteral("有 2 位应聘人员")), qPrintable(messages.Last()));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpjobs")), 2);

        QVERIFY(applicants->Set().DataSet().Locate(QStringLiteral("Id"), first.Id));
        applicants->ToolAction(QStringLiteral("EditAction1"))->trigger();
        QPointer<TZpapplyEditFrm> editor = Windows<TZpapplyEditFrm>(area).value(0);
        QVERIFY(editor);
        QCOMPARE(editor->windowTitle(), QStringLiteral("应聘:两次"));
        // Deleting 两次's 文员 application keeps the person, because the 司机 application still refers
        // to them. 1 person and 1 application remain, and the list drops from 3 rows to 2.
        messages.QueueAnswer(true);
        editor->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from employee where Name='两次'")), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from Zpapply a, employee e where a.EmpId=e.Id and "
                                             "e.Name='两次'")),
                 1);
        QCOMPARE(applicants->Store().RecordCount(), 2);
        // After the delete the editor moves on to another application instead of emptying;
        // CloseAction1 then closes it.
        QVERIFY(editor->Application().Id > 0); // the next applicant is shown
        editor->ToolAction(QStringLiteral("CloseAction1"))->trigger();

        // A joining for 一次 is filed straight through the store. The vacation row for the same
        // EmpId is the later history that should block deleting it.
        REmpjoin joining = TEmpjoinSet::NewFromApplicant(single);
        joining.EmployType = QStringLiteral("正式");
        joining.JoinDeptId = QStringLiteral("01");
        joining.JoinDuty = QStringLiteral("文员");
        TEmpjoinSet joinings;
        QVERIFY(joinings.Save(joining));
        AppDatabase().ExecSql(QStringLiteral("insert into vacation(Id, EmpId) values (1, :E)"),
                              {DBParam("E", single.EmpId)});
        MenuItem(applicants, QStringLiteral("入职库"))->trigger();
        TEmpjoinListFrm* register_ = Windows<TEmpjoinListFrm>(area).value(0);
        QVERIFY(register_);
        QCOMPARE(register_->Store().RecordCount(), 1);
        // A department chosen and then 重置: the box and the criterion are empty again.
        register_->SetDepartment(QStringLiteral("02"));
        QCOMPARE(register_->Store().RecordCount(), 0);
        auto* dept = register_->findChild<QLineEdit*>(QStringLiteral("edtJoinDeptPath1"));
        QVERIFY(!dept->text().isEmpty());
        register_->findChild<QPushButton*>(QStringLiteral("btnReset1"))->click();
        QVERIFY(dept->text().isEmpty());
        register_->findChild<QPushButton*>(QStringLiteral("btnQuery1"))->click();
        QCOMPARE(register_->Store().RecordCount(), 1);
        // Cleared so size() counts only what the delete attempt shows. With the vacation row
        // present, that is one refusal and no confirmation question.
        messages.Clear();
        register_->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(messages.Messages().size(), 1); // the refusal, no question
        QVERIFY(messages.Last().contains(QStringLiteral("不能删除入职信息")));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empjoin where EmpId=%1").arg(single.EmpId)), 1);
        // With the vacation row gone the delete asks and is answered yes. The applicant list goes
        // back to 2: 两次's 司机 application and 一次 as an applicant again.
        AppDatabase().ExecSql(QStringLiteral("delete from vacation"));
        messages.QueueAnswer(true);
        register_->ToolAction(QStringLiteral("DeleteAction1"))->trigger();
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from empjoin where EmpId=%1").arg(single.EmpId)), 0);
        QCOMPARE(register_->Store().RecordCount(), 0);
        applicants->ToolAction(QStringLiteral("RefreshAction1"))->trigger();
        QCOMPARE(applicants->Store().RecordCount(), 2);
    }
};

QTEST_MAIN(TestRecruitmentWindows)
#include "tst_recruitmentwindows.moc"
