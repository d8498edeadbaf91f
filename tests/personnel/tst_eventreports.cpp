/*
 * Checks that each personnel-event report group yields a default template before any template has
 * been designed. initTestCase builds one person in a fresh SQLite database, with a move, a
 * vacation, two dimissions and a reinstatement. defaultTemplates then runs once per data row: it
 * opens the record set that the group reports on and hands it to DefaultTemplate. It then looks in
 * the template's text for the event's own field and the employee's name. All rows read the same
 * fixture and none of them writes to it.
 */
#include "data/TDatabase.h"
#include "personnel/TEmpbackSet.h"
#include "personnel/TEmpbackWhere.h"
#include "personnel/TEmpjoutSet.h"
#include "personnel/TEmpoffSet.h"
#include "personnel/TEmpoffWhere.h"
#include "personnel/TEmponSet.h"
#include "personnel/TPostmoveSet.h"
#include "personnel/TPostmoveWhere.h"
#include "personnel/TVacationSet.h"
#include "personnel/TVacationWhere.h"
#include "reports/TReportGroups.h"
#include "reports/TReportTemplate.h"
#include "security/TOperator.h"
#include "support/SavedPeople.h"
#include "support/TTestDatabase.h"
#include "support/TemplateContents.h"

#include <QTest>

// Every list and record of the personnel events prints before anyone designs a template:
// the group's default shows the employee and the event's own fields.
class TestEventReports : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all rows. Each later save depends on the operator loaded here and on
    // SaveNewPerson having set e.Id, which every event record copies as its EmpId.
    void initTestCase()
    {
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        CurrentOperator().LoadByLoginId(QStringLiteral("sa"));
        REmployee e;
        e.Name = QStringLiteral("张伟");
        REmpjoin j;
        j.Code = QStringLiteral("001");
        QVERIFY(SaveNewPerson(e, j) > 0);
        RPostmove move;
        move.EmpId = e.Id;
        move.DeptId2 = QStringLiteral("01");
        move.Duty2 = QStringLiteral("主管");
        move.MoveReason = QStringLiteral("晋升");
        QVERIFY(TPostmoveSet::SaveRecord(move));
        RVacation vacation;
        vacation.EmpId = e.Id;
        vacation.Typ = QStringLiteral("年假");
        QVERIFY(TVacationSet::SaveRecord(vacation));
        REmpjout dimission;
        dimission.EmpId = e.Id;
        dimission.Distype = QStringLiteral("辞职");
        QVERIFY(TEmpjoutSet::SaveRecord(dimission));
        REmpback back;
        // The reinstatement refers to the dimission saved just before, so that save must have
        // filled dimission.Id.
        back.JoutId = dimission.Id;
        back.EmpId = e.Id;
        back.BackDuty = QStringLiteral("主管");
        QVERIFY(TEmpbackSet::SaveRecord(back));
        REmpjout again;
        again.EmpId = e.Id;
        again.Distype = QStringLiteral("退休");
        QVERIFY(TEmpjoutSet::SaveRecord(again));
    }

    // Each row names a report group and the field its default template must show, and the row is
    // named by the group number. The switch in defaultTemplates pairs the groups by the record set
    // they share.
    void defaultTemplates_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("field");
        for (const auto& [group, field] : {std::pair{3, "Duty2"},
                                           {11, "Duty2"},
                                           {7, "Typ"},
                                           {12, "Typ"},
                                           {6, "Distype"},
                                           {15, "Distype"},
                                           {19, "BackDuty"},
                                           {16, "BackDuty"},
                                           {18, "Distype"},
                                           {17, "Distype"}})
            QTest::newRow(qPrintable(QString::number(group))) << group << QString::fromLatin1(field);
    }

    void defaultTemplates()
    {
        QFETCH(int, group);
        QFETCH(QString, field);
        TPostmoveSet moves;
        TPostmoveWhere moveWhere;
        TVacationSet vacations;
        TVacationWhere vacationWhere;
        TEmpjoutSet dimissions;
        TEmpoffWhere dimissionWhere;
        TEmpbackSet reinstatements;
        TEmpbackWhere backWhere;
        TEmpoffSet departed;
        QList<const TDataSet*> sets;
        // Opens only the set the group needs and pairs it with an unopened criteria set of the
        // same kind. Groups not listed, here 17 and 18, read through TEmpoffSet::OpenWhere with
        // the dimission criteria.
        switch (group) {
        case 3:
        case 11:
            moves.Open();
            sets = {&moves.DataSet(), &moveWhere.DataSet()};
            break;
        case 7:
        case 12:
            vacations.Open();
            sets = {&vacations.DataSet(), &vacationWhere.DataSet()};
            break;
        case 6:
        case 15:
            dimissions.Open();
            sets = {&dimissions.DataSet(), &dimissionWhere.DataSet()};
            break;
        case 16:
        case 19:
            reinstatements.Open();
            sets = {&reinstatements.DataSet(), &backWhere.DataSet()};
            break;
        default:
            departed.OpenWhere();
            sets = {&departed.DataSet(), &dimissionWhere.DataSet()};
        }
        // Requires at least one row from the fixture, so the template is built from stored data.
        QVERIFY(sets.first()->RecordCount() >= 1);
        // A group that is not a list gets the record set alone, without the criteria set.
        if (!ReportGroupOf(group).List)
            sets = {sets.first()};
        const TReportTemplate t = DefaultTemplate(group, sets, {});
        QVERIFY(!t.IsEmpty());
        QCOMPARE(t.Title, ReportGroupOf(group).Name);
        const QString contents = TemplateContents(t).join(QLatin1Char(' '));
        // The failure message prints the whole template text, so the log shows which fields the
        // template does hold.
        QVERIFY2(contents.contains(QStringLiteral("d0.") + field), qPrintable(contents));
        // Either column name counts as the employee's name.
        QVERIFY2(contents.contains(QStringLiteral("d0.EmpName")) || contents.contains(QStringLiteral("d0.Name")),
                 qPrintable(contents));
    }
};

// Builds the application object and runs the private slots in declaration order, with initTestCase
// first.
QTEST_MAIN(TestEventReports)
#include "tst_eventreports.moc"
