// Pay months and summaries over 10,000 employees in 110 departments (10 top-level with 10 below
// each), one set of 10 number items, twelve months of 2025 saved: creating a month with the
// previous month's values and deleting it, against the bare INSERT ... SELECT statements of a
// creation; the two summaries over the year against their bare GROUP BY queries.
// Usage: bench_paymonths [sqlite|postgresql]
#include "data/TDatabase.h"
#include "data/TTransaction.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/TgzMonthSet.h"
#include "payroll/TgzTotalByItemSet.h"
#include "payroll/TgzTotalByMonthSet.h"
#include "support/BenchEngine.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TTestPaySets.h"
#include "support/Timing.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSqlQuery>
#include <cstdio>
#include <functional>

namespace {

constexpr int kEmployees = 10000;
constexpr int kItems = 10;

// Reads every row of a statement, as the summaries do.
void ReadAll(TDatabase& db, const QString& sql)
{
    QSqlQuery q = db.OpenQuery(sql);
    double sink = 0;
    while (q.next())
        sink += q.value(1).toDouble();
    (void)sink;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString engine = BenchEngine(argc, argv);
    TDatabase& db = AppDatabase();
    if (!TTestDatabase::ConnectFresh(db, engine))
        return 1;
    TRecordingMessageHandler messages;

    QList<TTestPaySets::Item> itemList;
    for (int k = 0; k < kItems; ++k)
        itemList << TTestPaySets::Item{QStringLiteral("项目") + QChar(u'A' + k)};
    // account.Acountable names the set's table in the statements below, and account.Id its
    // enrolment rows.
    const RgzAccount account = TTestPaySets::Add(QStringLiteral("职员工资"), itemList);
    const RgzAccountfields fields = TgzAccountfieldsSet::ItemsOf(db, account.Id);
    {
        TTransaction transaction(db);
        // Ten two-digit top codes 01..10, each with ten four-digit children (03 gets 0301..0310),
        // make 110 departments.
        for (int top = 1; top <= 10; ++top) {
            const QString code = QStringLiteral("%1").arg(top, 2, 10, QLatin1Char('0'));
            db.ExecSql(QStringLiteral("insert into department(Code, Name) values (:Code, :Name)"),
                       {{QStringLiteral("Code"), code}, {QStringLiteral("Name"), QStringLiteral("部门%1").arg(code)}});
            for (int sub = 1; sub <= 10; ++sub) {
                const QString child = code + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0'));
                db.ExecSql(
                    QStringLiteral("insert into department(Code, Name) values (:Code, :Name)"),
                    {{QStringLiteral("Code"), child}, {QStringLiteral("Name"), QStringLiteral("科室%1").arg(child)}});
            }
        }
        for (int id = 1; id <= kEmployees; ++id) {
            const int top = 1 + id % 10;
            // id 25 gives top 6 and sub 3, so department 0603; id 22 gives top 3 and sub 0, so
            // department 03. Because 10 and 11 share no factor, the pairs repeat every 110 ids,
            // and each department gets about 91 of the 10,000 employees.
            const int sub = id % 11; // 0: the top-level department itself
            QString dept = QStringLiteral("%1").arg(top, 2, 10, QLatin1Char('0'));
            if (sub > 0)
                dept += QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0'));
            db.ExecSql(QStringLiteral("insert into employee(Id, Name) values (:Id, :Name)"),
                       {{QStringLiteral("Id"), id}, {QStringLiteral("Name"), QStringLiteral("员工%1").arg(id)}});
            db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code, DutyDeptId) values (:Id, :Code, :Dept)"),
                       {{QStringLiteral("Id"), id},
                        {QStringLiteral("Code"), QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'))},
                        {QStringLiteral("Dept"), dept}});
            // Every employee is enrolled in the one set.
            db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) values (:A, :Id)"),
                       {{QStringLiteral("A"), account.Id}, {QStringLiteral("Id"), id}});
        }
        transaction.Commit();
    }
    QStringList assignments;
    for (int k = 0; k < kItems; ++k)
        assignments << QStringLiteral("%1=%2").arg(fields[k].FieldName()).arg(1000 + 100 * k);
    db.ExecSql(QStringLiteral("update %1 set %2").arg(account.Acountable, assignments.join(QLatin1Char(','))));
    // Twelve months, each created from the one before and saved (MonthTotal).
    double createFirst = 0;
    // January is created without a copy (month > 1 is false); every later month copies from the
    // month before.
    for (int month = 1; month <= 12; ++month) {
        const double ms = ElapsedMs([&] { TgzMonthSet::CreateMonth(2025, month, month > 1); });
        if (month == 1) {
            createFirst = ms;
            // The item values are applied again after January's creation, so January's new rows
            // carry them too.
            db.ExecSql(QStringLiteral("update %1 set %2").arg(account.Acountable, assignments.join(QLatin1Char(','))));
        }
    }
    // MonthTotal is set on every employee-month to 1000 * 10 + 4500 = 14500, the sum of the item
    // values.
    db.ExecSql(QStringLiteral("update gz_monthemp set MonthTotal=%1").arg(1000 * kItems + 4500));
    std::printf("engine %s: %d employees, 110 departments, one set of %d items, 12 months\n", qPrintable(engine),
                kEmployees, kItems);

    // Each creation of 2026-01 is timed once; a DeleteMonth comes between them, so the month can
    // be created again.
    const double create = ElapsedMs([] { TgzMonthSet::CreateMonth(2026, 1, true); });
    const double remove = ElapsedMs([] { TgzMonthSet::DeleteMonth(2026, 1); });
    const double createPlain = ElapsedMs([] { TgzMonthSet::CreateMonth(2026, 1, false); });
    TgzMonthSet::DeleteMonth(2026, 1);
    // The bare statements of a creation in one transaction: the month, the employee-months, then the set's rows
    // by the statement given.
    const auto bareCreation = [&db](const QString& setRows) {
        TTransaction transaction(db);
        db.ExecSql(QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked) values (999, 2026, 1, :L)"),
                   {{QStringLiteral("L"), false}});
        // One employee-month per empjoin row, with the employee's department copied in.
        db.ExecSql(QStringLiteral("insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId) select 1000000+e.EmpId, 999, "
                                  "e.EmpId, e.DutyDeptId from empjoin e"));
        db.ExecSql(setRows);
        transaction.Commit();
    };
    const double bare = ElapsedMs([&] {
        bareCreation(QStringLiteral("insert into %1(Id, MonthempId) select 1000000+e.EmpId, 1000000+e.EmpId from "
                                    "empjoin e")
                         .arg(account.Acountable));
    });
    TgzMonthSet::DeleteMonth(2026, 1);
    // The same with the copy: the set's rows take the items of December's rows as they are inserted.
    QStringList itemColumns;
    for (const RgzAccountfield& item : fields)
        itemColumns << item.FieldName();
    const double bareCopy = ElapsedMs([&] {
        // The left join gives employees without a December row a row whose items are null. With
        // item columns c1 and c2, the copied list becomes s.c1,s.c2 and the inner select reads
        // d.c1,d.c2.
        bareCreation(
            QStringLiteral("insert into %1(Id, MonthempId, %2) select 1000000+e.EmpId, 1000000+e.EmpId, s.%3 "
                           "from empjoin e left join (select me.EmpId, d.%4 from %1 d, gz_monthemp me, gz_month "
                           "m where d.MonthempId=me.Id and me.MonthId=m.Id and m.YearX=2025 and m.MonthX=12) s "
                           "on s.EmpId=e.EmpId")
                .arg(account.Acountable, itemColumns.join(QLatin1Char(',')), itemColumns.join(QStringLiteral(",s.")),
                     itemColumns.join(QStringLiteral(",d."))));
    });
    TgzMonthSet::DeleteMonth(2026, 1);

    TgzTotalByMonthSet byMonth;
    const double monthEmp = ElapsedMs([&] { byMonth.SumByEmployee(2025, 2025); });
    const double monthDept = ElapsedMs([&] { byMonth.SumByDepartment(2025, 2025); });
    const double monthSet = ElapsedMs([&] { byMonth.SumByAccount(2025, 2025); });
    // The statements the summary runs: a key and twelve month sums, grouped by the key.
    QString months;
    for (int m = 1; m <= 12; ++m)
        months += QStringLiteral(", sum(case when m.MonthX=%1 then me.MonthTotal end)").arg(m);
    // YearX*100+MonthX packs year and month into one number, so March 2025 is 202503 and
    // 202501..202512 covers the year.
    const QString period = QStringLiteral(" from gz_monthemp me, gz_month m where me.MonthId=m.Id and "
                                          "m.YearX*100+m.MonthX>=202501 and m.YearX*100+m.MonthX<=202512 group by ");
    const double bareMonthEmp = ElapsedMs(
        [&] { ReadAll(db, QStringLiteral("select me.EmpId") + months + period + QStringLiteral("me.EmpId")); });
    const double bareMonthDept = ElapsedMs(
        [&] { ReadAll(db, QStringLiteral("select me.EmpDeptId") + months + period + QStringLiteral("me.EmpDeptId")); });

    TgzTotalByItemSet byItem(account);
    const double itemDept = ElapsedMs([&] { byItem.SumByDepartment(2025, 2025, 0, 0); });
    const double itemEmp = ElapsedMs([&] { byItem.SumByEmployee(2025, 2025, 0, 0); });
    const QString itemSql =
        QStringLiteral("select %1 %2 from gz_month m, gz_monthemp me, %3 t where m.Id=me.MonthId and "
                       "me.Id=t.MonthempId and m.YearX*100+m.MonthX>=202501 and "
                       "m.YearX*100+m.MonthX<=202512 group by %1");
    const double bareItemDept = ElapsedMs(
        [&] { ReadAll(db, itemSql.arg(QStringLiteral("me.EmpDeptId"), byItem.BuildItemSums(), account.Acountable)); });
    const double bareItemEmp = ElapsedMs(
        [&] { ReadAll(db, itemSql.arg(QStringLiteral("me.EmpId"), byItem.BuildItemSums(), account.Acountable)); });

    std::printf("  create a month (first, no copy)   %9.1f ms\n", createFirst);
    std::printf("  create a month with copy          %9.1f ms   /bare with the copy %.2f\n", create, create / bareCopy);
    std::printf("  create a month without copy       %9.1f ms   /bare %.2f\n", createPlain, createPlain / bare);
    std::printf("  bare INSERT ... SELECT            %9.1f ms\n", bare);
    std::printf("  bare INSERT ... SELECT, copying   %9.1f ms\n", bareCopy);
    std::printf("  delete a month                    %9.1f ms\n", remove);
    std::printf("  月工资统计表 by employee          %9.1f ms   bare GROUP BY %7.1f ms   %.2fx\n", monthEmp,
                bareMonthEmp, monthEmp / bareMonthEmp);
    std::printf("  月工资统计表 by department        %9.1f ms   bare GROUP BY %7.1f ms   %.2fx\n", monthDept,
                bareMonthDept, monthDept / bareMonthDept);
    std::printf("  月工资统计表 by set               %9.1f ms\n", monthSet);
    std::printf("  工资项目统计表 by department      %9.1f ms   bare GROUP BY %7.1f ms   %.2fx\n", itemDept,
                bareItemDept, itemDept / bareItemDept);
    std::printf("  工资项目统计表 by employee        %9.1f ms   bare GROUP BY %7.1f ms   %.2fx\n", itemEmp, bareItemEmp,
                itemEmp / bareItemEmp);
    return 0;
}
