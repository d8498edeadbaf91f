/*
 * Tests the month lifecycle of payroll. Creating a month gives each on-job member of a pay set a
 * month row and a row in their set's table, and copying a month carries over the previous month's
 * item values. A locked month refuses deletion, deleting a month removes its rows from every set
 * table, and stepping to the previous or next month wraps across years. The changelog entries for
 * creating, locking and deleting months are checked as well.
 */
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzMonthSet.h"
#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"
#include "support/ErrorOf.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestPaySets.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Employees 1..4 (4 departed) in departments 01, 0101, 02, 02; set 1 in use with items 基本工资
// and 备注 (text), set 2 historical with item 补贴. Employee 1 is paid by set 1, 2 by set 2
// (historical), 3 and 4 have no set.
void Fixture()
{
    TDatabase& db = AppDatabase();
    const char* names[] = {"张伟", "王芳", "李娜", "刘洋"};
    const char* depts[] = {"01", "0101", "02", "02"};
    for (int id = 1; id <= 4; ++id) {
        db.ExecSql(QStringLiteral("insert into employee(Id, Name) values (:Id, :Name)"),
                   {{QStringLiteral("Id"), id}, {QStringLiteral("Name"), QString::fromUtf8(names[id - 1])}});
        // DutyDeptId is what a new month copies into gz_monthemp.EmpDeptId.
        db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code, DutyDeptId) values (:Id, :Code, :Dept)"),
                   {{QStringLiteral("Id"), id},
                    {QStringLiteral("Code"), QStringLiteral("A%1").arg(id)},
                    {QStringLiteral("Dept"), QString::fromUtf8(depts[id - 1])}});
    }
    // JoutId marks employee 4 as departed, so new months leave that employee out.
    db.ExecSql(QStringLiteral("update employee set JoutId=1 where Id=4"));
    // 备注 is a text item, so copying a month has to carry text as well as numbers.
    TTestPaySets::Add(QStringLiteral("职员工资"), {{"基本工资"}, {"备注", {}, RgzAccountfield::Text}});
    // false makes set 2 historical, yet its member still gets month rows.
    TTestPaySets::Add(QStringLiteral("旧工资"), {{"补贴"}}, false);
    db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) values (1, 1)"));
    db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) values (2, 2)"));
}

} // namespace

class TestGzMonths : public TEngineTestCase
{
    Q_OBJECT
public:
    TestGzMonths() : TEngineTestCase(Fixture) {}

private slots:
    void createMonthGivesEveryMemberARow()
    {
        // CreateMonth returns the on-job employees who have no set: only 李娜, since 刘洋 has
        // departed.
        QCOMPARE(TgzMonthSet::CreateMonth(2026, 11), QStringList{QStringLiteral("李娜")});
        QVERIFY(TgzMonthSet::MonthExists(2026, 11));
        QVERIFY(!TgzMonthSet::IsMonthLocked(2026, 11));
        // On-job members of a set only, each with the department; departed ones and 李娜, who
        // has no set, get nothing.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_monthemp")), 2);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_monthemp where EmpId=3")), 0);
        // 王芳's department 0101 is copied into her month row.
        QCOMPARE(StoredValue(QStringLiteral("select EmpDeptId from gz_monthemp where EmpId=2")).toString(),
                 QStringLiteral("0101"));
        // Members of every set, in use or not, get a row in their set's table.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accoutable1 d, gz_monthemp me where "
                                             "d.MonthempId=me.Id and me.EmpId=1")),
                 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accoutable2 d, gz_monthemp me where "
                                             "d.MonthempId=me.Id and me.EmpId=2")),
                 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accoutable1")) +
                     StoredNumber(QStringLiteral("select count(*) from gz_accoutable2")),
                 2);

        // Given a set later, she is added to the month.
        {
            // 李娜 is put into set 1 so that she can be added to a month that already exists.
            AppDatabase().ExecSql(QStringLiteral("update gz_accountemp set AccountId=1 where EmpId=3"));
            RgzAccount account;
            account.Id = 1;
            account.Acountable = QStringLiteral("gz_accoutable1");
            TgzAccountableSet sheet(account);
            REmployee e;
            e.Id = 3;
            e.Name = QStringLiteral("李娜");
            // AddEmployee returns true after adding her row to the month.
            QVERIFY(sheet.AddEmployee(2026, 11, e, REmpjoin{}));
            QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accoutable1 d, gz_monthemp me where "
                                                 "d.MonthempId=me.Id and me.EmpId=3")),
                     1);
            // The three statements undo her addition, so the counts below still see two members.
            AppDatabase().ExecSql(QStringLiteral("update gz_accountemp set AccountId=null where EmpId=3"));
            AppDatabase().ExecSql(QStringLiteral("delete from gz_accoutable1 where MonthempId in (select Id from "
                                                 "gz_monthemp where EmpId=3)"));
            AppDatabase().ExecSql(QStringLiteral("delete from gz_monthemp where EmpId=3"));
        }

        // A second creation is refused before anything is written; so are impossible months
        // and a copy without the previous month.
        QVERIFY(ErrorOf([] { TgzMonthSet::CreateMonth(2026, 11); }).contains(QStringLiteral("已经存在")));
        QVERIFY(!ErrorOf([] { TgzMonthSet::CreateMonth(2026, 13); }).isEmpty());
        QVERIFY(!ErrorOf([] { TgzMonthSet::CreateMonth(2026, 0); }).isEmpty());
        // Copying into October needs September, which does not exist.
        QCOMPARE(ErrorOf([] { TgzMonthSet::CreateMonth(2026, 10, true); }),
                 QStringLiteral("上月工资数据不存在,不能复制."));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_month")), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_monthemp")), 2);

        // Keys keep counting after the month's runs: a second month takes new ones.
        TgzMonthSet::CreateMonth(2026, 12);
        // November's two rows and December's two rows have four distinct keys.
        QCOMPARE(StoredNumber(QStringLiteral("select count(distinct Id) from gz_monthemp")), 4);
        // One set-1 row per month.
        QCOMPARE(StoredNumber(QStringLiteral("select count(distinct Id) from gz_accoutable1")), 2);

        TgzMonthSet months;
        // OpenMonths returns the number of months, here November and December.
        QCOMPARE(months.OpenMonths(), 2);
        QVERIFY(months.LocateMonth(2026, 12));
        int year = 0;
        int month = 0;
        // ReadMonth reads the month that LocateMonth moved to.
        months.ReadMonth(year, month);
        QCOMPARE(month, 12);
        QVERIFY(!months.LocateMonth(2027, 1));
    }

    void copyTakesThePreviousMonthsValues()
    {
        TDatabase& db = AppDatabase();
        // December, filled with values below, is copied into January 2027, across the year
        // boundary.
        TgzMonthSet::CreateMonth(2026, 12);
        db.ExecSql(QStringLiteral("update gz_accoutable1 set f1=3000.5, f2='x'"));
        db.ExecSql(QStringLiteral("update gz_accoutable2 set f3=-200"));
        db.ExecSql(QStringLiteral("update gz_monthemp set MonthTotal=3000.5, MonthPayment=2800"));
        // The returned list again holds only 李娜, who has no set.
        QCOMPARE(TgzMonthSet::CreateMonth(2027, 1, true).size(), 1);
        const QString jan = QStringLiteral(" from %1 d, gz_monthemp me, gz_month m where d.MonthempId=me.Id and "
                                           "me.MonthId=m.Id and m.YearX=2027");
        QCOMPARE(StoredValue(QStringLiteral("select f1") + jan.arg(QStringLiteral("gz_accoutable1"))).toDouble(),
                 3000.5);
        QCOMPARE(StoredValue(QStringLiteral("select f2") + jan.arg(QStringLiteral("gz_accoutable1"))).toString(),
                 QStringLiteral("x"));
        QCOMPARE(StoredValue(QStringLiteral("select f3") + jan.arg(QStringLiteral("gz_accoutable2"))).toDouble(),
                 -200.0);
        // Net pay is the new month's own; the gross pay is computed and stored with it.
        QVERIFY(StoredValue(QStringLiteral("select max(MonthPayment) from gz_monthemp me, gz_month m where "
                                           "me.MonthId=m.Id and m.YearX=2027"))
                    .isNull());
        // MonthTotal is computed for every January row.
        QCOMPARE(
            StoredNumber(QStringLiteral("select count(*) from gz_monthemp me, gz_month m where me.MonthId=m.Id and "
                                        "m.YearX=2027 and me.MonthTotal is null")),
            0);
        // The source month is unchanged.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accoutable1 where f1=3000.5")), 2);
    }

    void deleteAndLock()
    {
        TgzMonthSet::CreateMonth(2026, 11);
        TgzMonthSet::CreateMonth(2026, 12);
        // Locking an existing month returns true; locking a missing month returns false.
        QVERIFY(TgzMonthSet::SetMonthLocked(2026, 11, true));
        QVERIFY(TgzMonthSet::IsMonthLocked(2026, 11));
        QVERIFY(!TgzMonthSet::SetMonthLocked(2025, 1, true));
        // The lock makes DeleteMonth throw, with the month named in the message.
        QCOMPARE(ErrorOf([] { TgzMonthSet::DeleteMonth(2026, 11); }),
                 QStringLiteral("对不起, 2026年11月工资数据已锁定."));
        // Nothing was deleted: both months still have two rows each.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_monthemp")), 4);

        // Deleting removes the month's rows from every set's table, historical ones included.
        TgzMonthSet::DeleteMonth(2026, 12);
        QVERIFY(!TgzMonthSet::MonthExists(2026, 12));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_monthemp")), 2);
        // Only November's row remains in each set table.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accoutable1")), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accoutable2")), 1);
        TgzMonthSet::DeleteMonth(2026, 12); // gone already: nothing happens
        // Created, locked and deleted months are logged; the refused delete is not.
        QCOMPARE(StoredTexts(QStringLiteral("select Detail from changelog where TableName='gz_month' order by Id")),
                 QStringList({QStringLiteral("新建 2026-11 月工资, 2 人"), QStringLiteral("新建 2026-12 月工资, 2 人"),
                              QStringLiteral("锁定 2026-11 月工资"), QStringLiteral("删除 2026-12 月工资, 2 人")}));

        // DeleteAllMonths runs inside a transaction that is committed before the counts are
        // checked.
        TTransaction transaction(AppDatabase());
        TgzMonthSet::DeleteAllMonths();
        transaction.Commit();
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_month")), 0);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accoutable2")), 0);
    }

    void neighbouringMonths_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("prevYear");
        QTest::addColumn<int>("prevMonth");
        QTest::addColumn<int>("nextYear");
        QTest::addColumn<int>("nextMonth");
        QTest::newRow("January") << 2026 << 1 << 2025 << 12 << 2026 << 2;
        QTest::newRow("June") << 2026 << 6 << 2026 << 5 << 2026 << 7;
        QTest::newRow("December") << 2026 << 12 << 2026 << 11 << 2027 << 1;
    }
    void neighbouringMonths()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, prevYear);
        QFETCH(int, prevMonth);
        QFETCH(int, nextYear);
        QFETCH(int, nextMonth);
        int y = year;
        int m = month;
        // Changes y and m in place; January steps back to December of the previous year.
        TgzMonthSet::PreviousMonth(y, m);
        QCOMPARE(QPair(y, m), QPair(prevYear, prevMonth));
        // Reset, because PreviousMonth has changed y and m.
        y = year;
        m = month;
        // December steps on to January of the next year.
        TgzMonthSet::NextMonth(y, m);
        QCOMPARE(QPair(y, m), QPair(nextYear, nextMonth));
    }
};

QTEST_MAIN(TestGzMonths)
#include "tst_gzmonths.moc"
