// The profile's 履历 page through the real main window: a person with a sample history
// sees every kind of record by date, a double click opens the record in its own window,
// and a change made there shows on the page without 刷新.
#include "app/forms/TmainFrm.h"
#include "data/TDatabase.h"
#include "hr/forms/TRewardEditFrm.h"
#include "personnel/TEmponSet.h"
#include "personnel/TPersonHistory.h"
#include "personnel/forms/TEmponEditFrm.h"
#include "personnel/forms/TEmponListFrm.h"
#include "personnel/forms/TPersonHistoryPage.h"
#include "personnel/forms/TVacationEditFrm.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/TMainWindowTestCase.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// Runs one statement with the employee id bound to the named parameter :E, which every statement
// in AddHistory uses.
void Exec(const QString& sql, int empId)
{
    AppDatabase().ExecSql(sql, {DBParam("E", empId)});
}

// One record of every kind, entered out of date order.
void AddHistory(int empId)
{
    // An update rather than an insert, so the person's join row must already exist; on a person
    // without one, nothing changes. Its date, 2015-03-01, is the earliest of the eight and is
    // shared with the contract.
    Exec(QStringLiteral("update empjoin set JoinDate='2015-03-01', JoinDuty='文员', Jointype='入职' where EmpId=:E"),
         empId);
    // The record ids 71 to 77 are fixed so the test can reach them later: 73 is the vacation it
    // opens and renames, 74 the reward it opens, and 75 the appraisal it deletes.
    Exec(QStringLiteral("insert into certificates(Id, EmpId, CertName, CertCode, ValidateFrom, ValidateTo) "
                        "values (71, :E, '会计证', 'KJ-1', '2016-05-01', '2026-04-30')"),
         empId);
    Exec(QStringLiteral("insert into postmove(Id, EmpId, MoveDate, DeptName1, Duty1, DeptName2, Duty2) "
                        "values (72, :E, '2018-07-01', '办公室', '文员', '财务部', '会计')"),
         empId);
    Exec(QStringLiteral("insert into vacation(Id, EmpId, Typ, Bgndate, Endate) "
                        "values (73, :E, '年假', '2019-08-05', '2019-08-09')"),
         empId);
    Exec(QStringLiteral("insert into rewards(Id, EmpId, Title, Reasons, GrantDate) "
                        "values (74, :E, '嘉奖', '年度先进', '2019-12-30')"),
         empId);
    Exec(QStringLiteral("insert into tests(Id, EmpId, TesType, TesTerm, Testday, Tesmark) "
                        "values (75, :E, '年度考核', '2019年', '2020-01-10', 92)"),
         empId);
    Exec(QStringLiteral("insert into Trains(TrnId, TrnEmpid, TrnCourse, TrnOrgan, TrnLogdate) "
                        "values (76, :E, '税法', '财政局', '2017-04-02')"),
         empId);
    Exec(QStringLiteral("insert into contracts(ContractId, EmpId, ContractName, ContractNo, Validate, Invalidate) "
                        "values (77, :E, '劳动合同', 'HT-7', '2015-03-01', '2018-02-28')"),
         empId);
}

} // namespace

// Runs inside the real main window that the base test case provides; m_main, used below, comes
// from that base.
class TestPersonHistory : public TMainWindowTestCase
{
    Q_OBJECT
public:
    TestPersonHistory() : TMainWindowTestCase(3) {}

private slots:
    void pageListsTheHistoryAndOpensItsRecords()
    {
        // Created first so that every message raised later is recorded; the last one is read after
        // the deleted record is opened.
        TRecordingMessageHandler messages;
        QMdiArea* area = m_main->MdiArea();
        TEmponListFrm* list = OpenWindow<TEmponListFrm>(QStringLiteral("EmponListAction1"));
        QVERIFY(list);
        // The list's current person is the one whose history is written and shown.
        const int empId = list->Set().CurrentId();
        AddHistory(empId);

        // The core list: by date, every kind once.
        const QList<TPersonHistory::Entry> history = TPersonHistory::Of(empId);
        QStringList kinds;
        for (const auto& e : history)
            kinds << e.kind;
        // The expected order, traced by date: 入职 and 合同 both fall on 2015-03-01, with 入职 first.
        // Then come 证照 on 2016-05-01, 培训 on 2017-04-02, 调职 on 2018-07-01, 休假 on 2019-08-05, 奖惩 on
        // 2019-12-30 and 考核 on 2020-01-10.
        QCOMPARE(kinds, (QStringList{QStringLiteral("入职"), QStringLiteral("合同"), QStringLiteral("证照"),
                                     QStringLiteral("培训"), QStringLiteral("调职"), QStringLiteral("休假"),
                                     QStringLiteral("奖惩"), QStringLiteral("考核")}));
        // Index 4 is the move; its summary gives the old department and duty, an arrow, then the
        // new department and duty.
        QCOMPARE(history.value(4).summary, QStringLiteral("办公室 文员 → 财务部 会计"));

        QPointer<TEmponEditFrm> editor = list->OpenCurrent();
        QVERIFY(editor);
        auto* tabs = editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        auto* page = editor->findChild<TPersonHistoryPage*>(QStringLiteral("HistoryPage1"));
        QVERIFY(tabs && page);
        QCOMPARE(tabs->tabText(tabs->indexOf(page)), QStringLiteral("履历"));
        // The page is made current, as a user would do, before its rows are checked.
        tabs->setCurrentWidget(page);
        QTreeWidget* view = page->View();
        // The columns are date, kind and summary. Row 5 is the vacation, 6 the reward and 7 the
        // appraisal, the same positions OpenRow is given below.
        QCOMPARE(view->topLevelItemCount(), 8);
        QCOMPARE(view->topLevelItem(0)->text(0), QStringLiteral("2015-03-01"));
        QCOMPARE(view->topLevelItem(5)->text(1), QStringLiteral("休假"));
        QCOMPARE(view->topLevelItem(5)->text(2), QStringLiteral("年假 2019-08-05 至 2019-08-09"));

        // A double click opens the vacation in its own window; a change there shows on the page.
        page->OpenRow(5);
        QPointer<TVacationEditFrm> vacation = Windows<TVacationEditFrm>(area).value(0);
        QVERIFY(vacation);
        QCOMPARE(vacation->Record().Id, 73);
        // The change goes straight to the table and is then announced by table name and id, so the
        // page can only learn of it from the announcement. QTRY_COMPARE keeps the event loop
        // running until the new text shows or its timeout passes.
        AppDatabase().ExecSql(QStringLiteral("update vacation set Typ='病假' where Id=73"));
        AppDatabase().Announce(QStringLiteral("vacation"), 73);
        tabs->setCurrentWidget(page);
        QTRY_COMPARE(view->topLevelItem(5)->text(2), QStringLiteral("病假 2019-08-05 至 2019-08-09"));
        page->OpenRow(6);
        QVERIFY(Windows<TRewardEditFrm>(area).value(0));
        QCOMPARE(Windows<TRewardEditFrm>(area).value(0)->Record().Id, 74);

        // A record deleted meanwhile says so instead of opening an empty window.
        AppDatabase().ExecSql(QStringLiteral("delete from tests where Id=75"));
        // No announcement followed the delete, so row 7 still lists the appraisal when it is
        // opened.
        page->OpenRow(7);
        QCOMPARE(messages.Last(), QStringLiteral("\r\n该记录已被其他用户删除\t"));

        // Closed and opened again, the page reads the person again.
        editor->ToolAction(QStringLiteral("CloseAction1"))->trigger();
        // Closing defers the window's deletion; flushing the DeferredDelete events destroys it
        // now, which the QPointer then shows as null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);
        editor = list->OpenCurrent();
        tabs = editor->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        page = editor->findChild<TPersonHistoryPage*>(QStringLiteral("HistoryPage1"));
        tabs->setCurrentWidget(page);
        // The eight rows minus the appraisal deleted above.
        QCOMPARE(page->View()->topLevelItemCount(), 7);
        QVERIFY(page->findChild<QPushButton*>(QStringLiteral("btnPayHistory1"))->isEnabled());
    }
};

QTEST_MAIN(TestPersonHistory)
#include "tst_personhistory.moc"
