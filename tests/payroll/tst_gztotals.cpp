#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "payroll/TPayrollSampleData.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzTotalByItemSet.h"
#include "payroll/TgzTotalByMonthSet.h"
#include "personnel/TSampleData.h"
#include "support/SavedPeople.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TTestPaySets.h"

#include <QDate>
#include <QSqlQuery>

#include <QTest>
#include <tuple>

namespace {

// Departments 01 总部 with 0101 财务部 below it, and 02 销售部. Employees 1 (01), 2 (0101), 3 (02)
// and 4, added by hand to a month and so without a department there. Set 1 工资 has 基本工资
// (number), 备注 (text) and 奖金 (number); set 2 只有文字 has a text item only. Months: January
// 2005 and January 2006 saved, February 2006 never saved (no MonthTotal).
void Fixture()
{
    TDatabase& db = AppDatabase();
    for (const auto& [code, name] : {std::pair{"01", "总部"}, std::pair{"0101", "财务部"}, std::pair{"02", "销售部"}})
        db.ExecSql(
            QStringLiteral("insert into department(Code, Name) values (:Code, :Name)"),
            {{QStringLiteral("Code"), QString::fromUtf8(code)}, {QStringLiteral("Name"), QString::fromUtf8(name)}});
    const char* names[] = {"张伟", "王芳", "李娜", "刘洋"};
    for (int id = 1; id <= 4; ++id)
        InsertBarePerson(id, QString::fromUtf8(names[id - 1]));
    TTestPaySets::Add(QStringLiteral("工资"), {{"基本工资"}, {"备注", {}, RgzAccountfield::Text}, {"奖金"}});
    TTestPaySets::Add(QStringLiteral("只有文字"), {{"说明", {}, RgzAccountfield::Text}});
    for (const auto& [id, year, month] : {std::tuple{1, 2005, 1}, std::tuple{2, 2006, 1}, std::tuple{3, 2006, 2}})
        db.ExecSql(QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked) values (:Id, :Y, :M, :L)"),
                   {{QStringLiteral("Id"), id},
                    {QStringLiteral("Y"), year},
                    {QStringLiteral("M"), month},
                    {QStringLiteral("L"), false}});
    // Month-employee rows: (Id, MonthId, EmpId, EmpDeptId, MonthTotal); 1 to 3 in set 1, 4 in set 2.
    struct Pay
    {
        int id, month, emp;
        const char* dept;
        QVariant total;
        double basic;
    };
    const Pay pays[] = {{1, 1, 1, "01", 1000.0, 900.0},  {2, 1, 2, "0101", 200.1, 200.1},  {3, 1, 3, "02", 0.1, 0.1},
                        {4, 2, 1, "01", 1100.0, 1000.0}, {5, 2, 2, "0101", 300.2, 300.2},  {6, 2, 3, "02", 0.2, 0.2},
                        {7, 2, 4, "", 50.0, 50.0},       {8, 3, 1, "01", QVariant(), 1200}};
    for (const Pay& p : pays) {
        db.ExecSql(QStringLiteral("insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId, MonthTotal) values "
                                  "(:Id, :MonthId, :EmpId, :Dept, :Total)"),
                   {{QStringLiteral("Id"), p.id},
                    {QStringLiteral("MonthId"), p.month},
                    {QStringLiteral("EmpId"), p.emp},
                    {QStringLiteral("Dept"), p.dept[0] ? QVariant(QString::fromLatin1(p.dept)) : QVariant()},
                    {QStringLiteral("Total"), p.total}});
        db.ExecSql(QStringLiteral("insert into gz_accoutable1(Id, MonthempId, f1, f3) values (:Id, :Id, :Basic, 100)"),
                   {{QStringLiteral("Id"), p.id}, {QStringLiteral("Basic"), p.basic}});
    }
    // Employee 3's pay in January 2006 is taken back by a correction that leaves 0.
    db.ExecSql(QStringLiteral("insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId, MonthTotal) values "
                              "(9, 3, 3, '02', -0.3)"));
    db.ExecSql(QStringLiteral("insert into gz_accoutable2(Id, MonthempId, f4) values (1, 9, 'x')"));
}

// The value of a field in the row whose first field is the key.
QVariant Cell(TQmClientDataSet& set, const QString& key, const QString& field)
{
    TDataSet& ds = set.DataSet();
    const int row = ds.FindRow(0, key);
    return row < 0 ? QVariant(QStringLiteral("(no row)")) : ds.Value(row, ds.FieldByName(field)->Index());
}

QStringList FieldNames(TQmClientDataSet& set)
{
    QStringList names;
    for (int f = 0; f < set.DataSet().FieldCount(); ++f)
        names << set.DataSet().Field(f)->FieldName();
    return names;
}

} // namespace

class TestGzTotals : public TEngineTestCase
{
    Q_OBJECT
private slots:
    void totalsByMonth()
    {
        Fixture();
        TgzTotalByMonthSet totals;

        // Departments include the ones below them; the hand-added row is in none.
        totals.SumByDepartment(2005, 2006);
        QVERIFY(totals.ByDepartment());
        QCOMPARE(totals.DataSet().RecordCount(), 3);
        QCOMPARE(Cell(totals, "01", "Jan").toDouble(), 1000.0 + 200.1 + 1100.0 + 300.2);
        QCOMPARE(Cell(totals, "0101", "Jan").toDouble(), 500.3);
        QCOMPARE(Cell(totals, "0101", "ItemName").toString(), QStringLiteral("　　财务部")); // indented under 01
        // The hidden top-level copies hold the top-level rows only, for a print's grand total.
        QCOMPARE(Cell(totals, "01", "TopJan").toDouble(), Cell(totals, "01", "Jan").toDouble());
        QVERIFY(Cell(totals, "0101", "TopJan").isNull());
        // Unsaved February contributes nothing; 0.1 + 0.2 - 0.3 is an empty cell, not "0.00".
        QVERIFY(Cell(totals, "01", "Feb").isNull());
        QCOMPARE(Cell(totals, "02", "Jan").toDouble(), 0.3);
        QCOMPARE(Cell(totals, "02", "Feb").toDouble(), -0.3);
        QVERIFY(Cell(totals, "02", "Tot").isNull());

        // By employee: January holds January 2005 plus January 2006.
        totals.SumByEmployee(2005, 2006);
        QVERIFY(!totals.ByDepartment());
        QCOMPARE(totals.DataSet().RecordCount(), 4);
        QCOMPARE(Cell(totals, "A1", "Jan").toDouble(), 2100.0);
        QCOMPARE(Cell(totals, "A1", "ItemName").toString(), QStringLiteral("张伟"));
        QCOMPARE(Cell(totals, "A4", "Jan").toDouble(), 50.0);
        QCOMPARE(Cell(totals, "A2", "Tot").toDouble(), 500.3);
        totals.SumByEmployee(2006, 0);
        QCOMPARE(Cell(totals, "A1", "Jan").toDouble(), 1100.0);
        totals.SumByEmployee(0, 2005);
        QCOMPARE(Cell(totals, "A1", "Tot").toDouble(), 1000.0);

        // By set: each set's own rows.
        totals.SumByAccount(0, 0);
        QCOMPARE(Cell(totals, "1", "Jan").toDouble(), 2650.6);
        QCOMPARE(Cell(totals, "1", "ItemName").toString(), QStringLiteral("工资"));
        QCOMPARE(Cell(totals, "2", "Feb").toDouble(), -0.3);
        QVERIFY(Cell(totals, "2", "Jan").isNull());
    }

    void totalsByItem()
    {
        Fixture();
        TgzAccountSet sets;
        sets.OpenAll();
        RgzAccount first;
        sets.ReadAccount(first);
        TgzTotalByItemSet items(first);
        QCOMPARE(FieldNames(items),
                 (QStringList{"ObjectId", "ObjectName", "f1", "f3", "Amount", "Topf1", "Topf3", "TopAmount"}));
        QCOMPARE(items.BuildItemSums(),
                 QStringLiteral(", sum(f1) as tf1, sum(f3) as tf3, sum(MonthTotal) as tMonthTotal"));
        QList<int> progress;
        items.OnProgress = [&](int count, int position) { progress << position << count; };

        items.SumByDepartment(2005, 2006, 0, 0);
        QCOMPARE(progress, (QList<int>{1, 3, 2, 3, 3, 3}));
        QCOMPARE(Cell(items, "01", "f1").toDouble(), 3600.3);
        QCOMPARE(Cell(items, "01", "f3").toDouble(), 500.0);
        QCOMPARE(Cell(items, "01", "Amount").toDouble(), 2600.3);
        QCOMPARE(Cell(items, "0101", "ObjectName").toString(), QStringLiteral("\\\\总部\\财务部"));
        QCOMPARE(Cell(items, "0101", "Amount").toDouble(), 500.3);

        // A period from November 2005 to February 2006 takes January and February 2006.
        items.SumByEmployee(2005, 2006, 11, 2);
        QCOMPARE(items.DataSet().RecordCount(), 4);
        QCOMPARE(Cell(items, "A1", "f1").toDouble(), 2200.0);
        QCOMPARE(Cell(items, "A1", "Amount").toDouble(), 1100.0);
        QCOMPARE(Cell(items, "A4", "f1").toDouble(), 50.0); // added by hand: counted per employee
        QCOMPARE(Cell(items, "A3", "Amount").toDouble(), 0.2);
        // Months without years bound every year's months.
        items.SumByEmployee(0, 0, 2, 2);
        QCOMPARE(Cell(items, "A1", "f1").toDouble(), 1200.0);
        QVERIFY(Cell(items, "A1", "Amount").isNull()); // February never saved
        QVERIFY(Cell(items, "A2", "f1").isNull());

        // A set with text items only: the key, the name and the gross pay.
        sets.DataSet().Next();
        RgzAccount textOnly;
        sets.ReadAccount(textOnly);
        TgzTotalByItemSet texts(textOnly);
        QCOMPARE(FieldNames(texts), (QStringList{"ObjectId", "ObjectName", "Amount", "TopAmount"}));
        texts.SumByEmployee(0, 0, 0, 0);
        QCOMPARE(Cell(texts, "A3", "Amount").toDouble(), -0.3);
    }

    // The sample organisation's year of pay: every on-job employee paid in each of the twelve
    // months before this one, gross pay saved and equal to the total item; a second run adds nothing.
    void sampleYearOfPay()
    {
        TDatabase& db = AppDatabase();
        TSampleData::Generate(db, {40, 3, 0});
        TPayrollSampleData::Generate(db, 3);
        TPayrollSampleData::Generate(db, 3);
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_account")).toInt(), 1);
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_month")).toInt(), 12);
        const int onJob =
            StoredValue(QStringLiteral("select count(*) from employee e, empjoin j where e.Id=j.EmpId and "
                                       "e.JoutId is null"))
                .toInt();
        QVERIFY(onJob > 0);
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_accoutable1")).toInt(), 12 * onJob);
        // 应发工资 (item 5) is the total item: MonthTotal holds it for every row.
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from gz_monthemp me left join gz_accoutable1 t on "
                                            "t.MonthempId=me.Id where t.f5 is null or me.MonthTotal is null or "
                                            "t.f5<=0 or abs(me.MonthTotal-t.f5)>0.001"))
                     .toInt(),
                 0);
        TgzTotalByMonthSet totals;
        const int year = QDate::currentDate().addMonths(-1).year();
        totals.SumByAccount(0, 0);
        QVERIFY(totals.DataSet().Value(0, totals.DataSet().FieldByName(QStringLiteral("Tot"))->Index()).toDouble() > 0);
        totals.SumByEmployee(year, year);
        QVERIFY(totals.DataSet().RecordCount() > 0);
    }

    void boundsOutOfRangeAreRefused_data()
    {
        QTest::addColumn<int>("firstYear");
        QTest::addColumn<int>("lastMonth");
        QTest::newRow("year") << 99 << 0;
        QTest::newRow("negative year") << -2005 << 0;
        QTest::newRow("month") << 2005 << 13;
    }
    void boundsOutOfRangeAreRefused()
    {
        QFETCH(int, firstYear);
        QFETCH(int, lastMonth);
        TDBParameters params;
        QVERIFY_THROWS_EXCEPTION(TQmError, TgzTotalByMonthSet::PeriodCondition(firstYear, 0, 0, lastMonth, params));
    }
};

QTEST_MAIN(TestGzTotals)
#include "tst_gztotals.moc"
