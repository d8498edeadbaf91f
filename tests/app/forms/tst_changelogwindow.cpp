// The change log window as an administrator uses it from the real main window: who changed a
// person's department last March, and from what; only operators holding right 10009 open it.
#include "app/forms/TChangeLogFrm.h"
#include "app/forms/TmainFrm.h"
#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "personnel/TEmponSet.h"
#include "security/TOperator.h"
#include "support/SavedPeople.h"
#include "support/StoredValues.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/TMainWindowTestCase.h"
#include "support/forms/TTyping.h"
#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TqmGridcx.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Moves the person to another department through the profile store, as the operator logged in.
void MoveToDepartment(int empId, const QString& dept)
{
    QVERIFY(ChangeSavedPerson(empId, [&dept](REmployee&, REmpjoin& j) { j.DutyDeptId = dept; }));
}

TChangeLogFrm* OpenLogWindow(TmainFrm* main)
{
    main->FindAction(QStringLiteral("ChangeLogItem1"))->trigger();
    const QList<TChangeLogFrm*> windows = Windows<TChangeLogFrm>(main->ModuleArea());
    return windows.size() == 1 ? windows.first() : nullptr;
}

} // namespace

class tst_ChangeLogWindow : public TMainWindowTestCase
{
    Q_OBJECT
public:
    tst_ChangeLogWindow() : TMainWindowTestCase(3) {}

private slots:
    void cleanup()
    {
        TMainWindowTestCase::cleanup();
        CurrentOperator().LoadByLoginId(QStringLiteral("sa"));
    }

    void whoChangedTheDepartmentLastMarch()
    {
        TDatabase& db = AppDatabase();
        const QStringList people = StoredTexts(QStringLiteral("select e.Id from employee e order by e.Id"));
        QVERIFY(!people.isEmpty());
        const int empId = people.first().toInt();
        const QString name = StoredTexts(QStringLiteral("select Name from employee where Id=%1").arg(empId)).value(0);
        const QString before =
            StoredTexts(QStringLiteral("select DutyDeptId from empjoin where EmpId=%1").arg(empId)).value(0);
        const QStringList others =
            StoredTexts(QStringLiteral("select Code from department where Code<>'%1' order by Code").arg(before));
        QVERIFY(others.size() >= 2);

        // A clerk moved the person last March; sa moved the person again today.
        db.ExecSql(QStringLiteral("insert into operator(LoginId, Name, Rights, Menus) values ('clerk', '职员', "
                                  "',9,13,', '')"));
        CurrentOperator().LoadByLoginId(QStringLiteral("clerk"));
        MoveToDepartment(empId, others[0]);
        const QDate today = QDate::currentDate();
        const int marchYear = today.month() > 3 ? today.year() : today.year() - 1;
        db.ExecSql(QStringLiteral("update changelog set At=:At where TableName='empjoin' and EmpId=:EmpId"),
                   {DBParam("At", QDateTime(QDate(marchYear, 3, 14), QTime(10, 30))), DBParam("EmpId", empId)});
        CurrentOperator().LoadByLoginId(QStringLiteral("sa"));
        MoveToDepartment(empId, others[1]);

        TChangeLogFrm* log = OpenLogWindow(m_main.get());
        QVERIFY(log);
        QVERIFY2(!log->ToolAction(QStringLiteral("DeleteAction1"))->isVisible(), "log rows cannot be deleted");
        QVERIFY(!log->ToolAction(QStringLiteral("NewAction1"))->isVisible());
        QVERIFY(!log->ToolAction(QStringLiteral("EditAction1"))->isVisible());
        log->findChild<TDBDateTimeEditEh*>(QStringLiteral("edtAt1"))->SetAsDate(QDate(marchYear, 3, 1));
        log->findChild<TDBDateTimeEditEh*>(QStringLiteral("edtAt2"))->SetAsDate(QDate(marchYear, 3, 31));
        TypeText(log->findChild<QLineEdit*>(QStringLiteral("edtPerson1")), name);
        auto* table = log->findChild<TDBComboBox*>(QStringLiteral("cbTableName1"));
        QVERIFY(table->findText(QStringLiteral("empjoin")) > 0);
        table->setCurrentIndex(table->findText(QStringLiteral("empjoin")));
        QTest::mouseClick(log->findChild<QPushButton*>(QStringLiteral("btnQuery1")), Qt::LeftButton);

        TDataSet& rows = log->Set().DataSet();
        QCOMPARE(rows.RecordCount(), 1);
        auto* grid = log->findChild<TqmGridcx*>(QStringLiteral("Grid1"));
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QCOMPARE(log->Set().FieldByName(QStringLiteral("LoginId"))->AsString(), QStringLiteral("clerk"));
        QCOMPARE(log->Set().FieldByName(QStringLiteral("Operation"))->AsString(), QStringLiteral("修改"));
        QCOMPARE(log->Set().FieldByName(QStringLiteral("EmpName"))->AsString(), name);
        QCOMPARE(log->Set().FieldByName(QStringLiteral("At"))->AsDateTime().date(), QDate(marchYear, 3, 14));
        auto* changes = log->findChild<QTableWidget*>(QStringLiteral("ChangesGrid1"));
        int deptRow = -1;
        for (int r = 0; r < changes->rowCount(); ++r)
            if (changes->item(r, 0)->text().compare(QStringLiteral("DutyDeptId"), Qt::CaseInsensitive) == 0)
                deptRow = r;
        QVERIFY2(deptRow >= 0, "the department's change is listed");
        QVERIFY2(changes->item(deptRow, 1)->text().startsWith(before), qPrintable(changes->item(deptRow, 1)->text()));
        QVERIFY(changes->item(deptRow, 2)->text().startsWith(others[0]));

        // Without a period the person's both moves show, newest first.
        log->findChild<TDBDateTimeEditEh*>(QStringLiteral("edtAt1"))->SetAsDate(QVariant());
        log->findChild<TDBDateTimeEditEh*>(QStringLiteral("edtAt2"))->SetAsDate(QVariant());
        QTest::mouseClick(log->findChild<QPushButton*>(QStringLiteral("btnQuery1")), Qt::LeftButton);
        QCOMPARE(rows.RecordCount(), 2);
        QCOMPARE(log->Set().FieldByName(QStringLiteral("LoginId"))->AsString(), QStringLiteral("sa"));

        // Closed and opened again, the window starts on the whole log.
        log->close();
        QCoreApplication::processEvents();
        log = OpenLogWindow(m_main.get());
        QVERIFY(log);
        QVERIFY(log->Set().DataSet().RecordCount() >= 2);
    }

    void openedOnlyWithItsRight()
    {
        AppDatabase().ExecSql(QStringLiteral("insert into operator(LoginId, Name, Rights, Menus) values ('clerk', "
                                             "'职员', ',9,', '')"));
        TRecordingMessageHandler messages;
        CurrentOperator().LoadByLoginId(QStringLiteral("clerk"));
        m_main->FindAction(QStringLiteral("ChangeLogItem1"))->trigger();
        QVERIFY(Windows<TChangeLogFrm>(m_main->ModuleArea()).isEmpty());
        QVERIFY2(messages.Last().contains(QStringLiteral("10009")), qPrintable(messages.Last()));

        AppDatabase().ExecSql(QStringLiteral("update operator set Rights=',9,10009,' where LoginId='clerk'"));
        CurrentOperator().LoadByLoginId(QStringLiteral("clerk"));
        QVERIFY(OpenLogWindow(m_main.get()));
        QVERIFY(StoredTexts(QStringLiteral("select Rights from operator where LoginId='sa'"))
                    .value(0)
                    .contains(QStringLiteral(",10009,")));
    }
};

QTEST_MAIN(tst_ChangeLogWindow)
#include "tst_changelogwindow.moc"
