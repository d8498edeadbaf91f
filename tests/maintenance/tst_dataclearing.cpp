/*
 * Tests that TDataClearer empties the right tables and, on failure, none of them. Fill seeds a
 * full sample organisation and pay set 7, then records the row count of every listed table. clear
 * runs once per range and compares the counts afterwards. failureDeletesNothing makes Clear fail
 * partway, checks that every count is unchanged, and then checks that the safety backup taken
 * beforehand brings the data back.
 */
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "hr/THrSampleData.h"
#include "maintenance/TDataClearer.h"
#include "maintenance/TDatabaseBackup.h"
#include "payroll/TgzAccountTable.h"
#include "personnel/TSampleData.h"
#include "support/ColumnRows.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"

#include <QDir>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Tables that both ranges must empty, including gz_accoutable7, the table Fill creates for pay set
// 7.
const QStringList kDetails{"gz_accoutable7", "gz_monthemp", "gz_month", "gz_accountemp", "tests",   "Trains",
                           "TrainCourses",   "TrainOrgans", "postmove", "rewards",       "vacation"};
// Tables that only Range::All empties; Range::Details must leave their counts as they were.
const QStringList kPeople{"empback", "empjout", "empjoin", "employee", "department"};
// Tables that neither range may touch.
const QStringList kKept{"operator", "keyvalue", "options", "gz_account", "gz_accountfields", "backup"};

// An organisation with a history, rewards, appraisals, training and a pay month of set 7.
QMap<QString, int> Fill(TDatabase& db)
{
    TSampleData::Options options{30, 1, 0};
    options.history = true;
    TSampleData::Generate(db, options);
    THrSampleData::Generate(db);
    db.ExecSql(QStringLiteral("insert into gz_account(Id, AcountName, Acountable, Active) values (7, 'A', "
                              "'gz_accoutable7', :Active)"),
               {DBParam("Active", true)});
    db.ExecSql(QStringLiteral("insert into gz_accountfields(Id, AcountId, FieldType, FieldLabel, FieldIndex, IsTotal) "
                              "values (1, 7, 0, '基本工资', 1, :IsTotal)"),
               {DBParam("IsTotal", false)});
    // The table for set 7 must exist before the row inserted into gz_accoutable7 further down.
    TgzAccountTable::Create(db, TgzAccountTable::NameOf(7));
    db.ExecSql(QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked) values (1, 2026, 11, :Locked)"),
               {DBParam("Locked", false)});
    db.ExecSql(QStringLiteral("insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId, MonthTotal, MonthPayment) "
                              "values (1, 1, 1, '01', 0, 0)"));
    db.ExecSql(QStringLiteral("insert into gz_accoutable7(Id, MonthempId) values (1, 1)"));
    db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) values (7, 1)"));
    // empback gets a row here, so the non-empty check in clear also holds for it.
    db.ExecSql(QStringLiteral("insert into empback(JoutId, Backman) values (9999, 'x')"));
    QMap<QString, int> counts;
    for (const QString& t : kDetails + kPeople + kKept)
        counts[t] = StoredRowCount(t);
    return counts;
}

} // namespace

class tst_DataClearing : public TEngineTestCase
{
    Q_OBJECT

private slots:
    // Two rows: "details" runs Range::Details and "all" runs Range::All.
    void clear_data() { AddColumnRows<bool>("all", {{"details", false}, {"all", true}}); }
    // Each range empties its tables and keeps operators, settings, pick lists, sets and the plan.
    void clear()
    {
        QFETCH(bool, all);
        TDatabase& db = AppDatabase();
        const QMap<QString, int> before = Fill(db);
        // Every table to be emptied must start non-empty, or a count of zero afterwards would
        // prove nothing.
        for (const QString& t : kDetails + kPeople)
            QVERIFY2(before[t] > 0, qPrintable(t));
        TDataClearer::Clear(db, all ? TDataClearer::Range::All : TDataClearer::Range::Details);
        for (const QString& t : kDetails)
            QVERIFY2(StoredRowCount(t) == 0, qPrintable(t));
        for (const QString& t : kPeople)
            QVERIFY2(StoredRowCount(t) == (all ? 0 : before[t]), qPrintable(t));
        for (const QString& t : kKept)
            QVERIFY2(StoredRowCount(t) == before[t], qPrintable(t));
    }

    // A statement that fails in the middle (a table gone) leaves every table as it was; the
    // safety backup made first holds the data and has a name of its own.
    void failureDeletesNothing()
    {
        TDatabase& db = AppDatabase();
        const QMap<QString, int> before = Fill(db);
        QTemporaryDir dir;
        // Two backups into one folder must get distinct names, so the second does not overwrite
        // the first; the folder then holds exactly two files.
        const QString first = TDataClearer::SafetyBackup(db, dir.path());
        const QString second = TDataClearer::SafetyBackup(db, dir.path());
        QVERIFY(first != second);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);

        // vacation is in kDetails, so the rename makes a statement fail partway through Clear.
        db.ExecSql(QStringLiteral("alter table vacation rename to vacation_gone"));
        bool failed = false;
        try {
            TDataClearer::Clear(db, TDataClearer::Range::All);
        } catch (const TQmError&) {
            failed = true;
        }
        QVERIFY(failed);
        // A level of 0 shows the failed Clear left no transaction open.
        QCOMPARE(db.TransLevel(), 0);
        // The table is renamed back before counting, because StoredRowCount reads vacation by
        // name.
        db.ExecSql(QStringLiteral("alter table vacation_gone rename to vacation"));
        for (const QString& t : kDetails + kPeople + kKept)
            QVERIFY2(StoredRowCount(t) == before[t], qPrintable(t));

        // With the table back, Clear succeeds, so the restore below has emptied tables to refill.
        TDataClearer::Clear(db, TDataClearer::Range::All);
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), 0);
        TDatabaseBackup::RestoreFrom(db, first);
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), before[QStringLiteral("employee")]);
    }
};

QTEST_GUILESS_MAIN(tst_DataClearing)
#include "tst_dataclearing.moc"
