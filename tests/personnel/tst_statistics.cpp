/*
 * Tests the employee statistics. TEmployeeCount groups the rows of an open TEmponSet by a chosen
 * item and gives each group a count and a percentage share. The age brackets come from the
 * agecount table, and TAgecountSet edits, saves and deletes those brackets. init seeds three
 * departments and reloads Departments() before each test. The helpers add people through
 * SaveNewPerson and brackets through plain SQL, and Rows flattens a count result into strings for
 * comparison.
 */
#include "data/TDatabase.h"
#include "personnel/TAgecountSet.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeCount.h"
#include "personnel/TEmponSet.h"
#include "security/TOperator.h"
#include "support/DataSetRows.h"
#include "support/SavedPeople.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// One test person. A positive age becomes a birthday on June 1 of the year that many years back,
// so the year difference equals the age.
struct RPerson
{
    const char* name;
    const char* sex;
    int age; // 0: no birthday
    const char* dept;
};

// Saves each person with a file number zero-padded to three digits, counting from 001 again on
// every call. A failed QVERIFY ends only this helper, not the calling test.
void AddPeople(const QList<RPerson>& people)
{
    int code = 1;
    for (const RPerson& p : people) {
        REmployee e;
        e.Name = QString::fromUtf8(p.name);
        e.Sex = QString::fromUtf8(p.sex);
        // With age 0 the birthday stays unset. The age count places such a person in the bracket
        // starting at 0.
        if (p.age > 0)
            e.Birthday = QDate(QDate::currentDate().year() - p.age, 6, 1);
        REmpjoin j;
        j.Code = QStringLiteral("%1").arg(code++, 3, 10, QLatin1Char('0'));
        j.DutyDeptId = QString::fromUtf8(p.dept);
        QVERIFY(SaveNewPerson(e, j) > 0);
    }
}

// Writes a bracket straight into agecount. Qty defaults to an empty QVariant, which is bound as
// NULL.
void AddBracket(int id, const QString& name, const QVariant& low, const QVariant& high, const QVariant& qty = {})
{
    AppDatabase().ExecCommand(
        QStringLiteral("insert into agecount(Id, ItemName, Agemin, Agemax, Qty) values(:Id,:N,:L,:H,:Q)"),
        {DBParam("Id", id), DBParam("N", name), DBParam("L", low), DBParam("H", high), DBParam("Q", qty)});
}

// The result rows as "item:count:rate".
QStringList Rows(TEmployeeCount& count)
{
    QStringList rows;
    TDataSet& ds = count.DataSet();
    // Columns 1 to 3 hold item, count and rate, and column 0 is left out.
    for (int r = 0; r < ds.RecordCount(); ++r)
        rows << QStringLiteral("%1:%2:%3")
                    .arg(ds.Value(r, 1).toString(), ds.Value(r, 2).toString(), ds.Value(r, 3).toString());
    return rows;
}

} // namespace

class TestStatistics : public TEngineTestCase
{
    Q_OBJECT

private slots:
    void init()
    {
        TEngineTestCase::init();
        // Skips seeding once the base init has failed.
        if (QTest::currentTestFailed())
            return;
        AppDatabase().ExecCommand(QStringLiteral("insert into department(Code,Name) values('01','总部')"));
        AppDatabase().ExecCommand(QStringLiteral("insert into department(Code,Name) values('0101','财务部')"));
        AppDatabase().ExecCommand(QStringLiteral("insert into department(Code,Name) values('02','分厂')"));
        // Reloads the department cache so that later counts know the new codes and names.
        Departments().LoadAll();
    }

    // Items in their order; sex and department groups with their shares; employees without a
    // department form one empty group; departments in code order; the list keeps its row.
    void countsGroupsWithShares()
    {
        AddPeople({{"张伟", "男", 30, "02"}, {"李娜", "女", 25, "0101"}, {"王强", "男", 40, "01"}});
        TEmponSet set;
        QCOMPARE(set.OpenWhere(), 3);
        // Moves the list off its first row, so the test can check later that counting keeps the
        // current row where it was.
        set.DataSet().SetRecNo(1);
        TEmployeeCount count;
        count.SetSourceSet(&set);
        QStringList items;
        count.ListItems(items);
        QCOMPARE(items, QStringList({"性别", "婚否", "所在部门", "职务", "民族", "学历", "学位", "政貌", "职称", "籍贯",
                                     "聘用来源", "所学专业", "聘用方式", "年龄"}));
        count.CountBy(QStringLiteral("性别"));
        QStringList sex = Rows(count);
        // The order of the sex groups is not asserted, so the rows are sorted first. 1 of 3 gives
        // 33.33% and 2 of 3 gives 66.67%, with two decimals.
        sex.sort();
        QCOMPARE(sex, QStringList({"女:1:33.33%", "男:2:66.67%"}));
        QCOMPARE(count.ItemField()->DisplayLabel(), QStringLiteral("性别"));
        QCOMPARE(set.DataSet().RecNo(), 1);

        count.CountBy(QStringLiteral("所在部门"));
        // Department groups come in code order, with 0101 between 01 and 02.
        QCOMPARE(ColumnTexts(count.DataSet(), QStringLiteral("ItmCde")), QStringList({"01", "0101", "02"}));
        QCOMPARE(ColumnTexts(count.DataSet(), QStringLiteral("Cnt")), QStringList({"1", "1", "1"}));
        // The item text of the 0101 row carries the department's name.
        QVERIFY(count.DataSet().Value(1, 1).toString().contains(QStringLiteral("财务部")));

        AddPeople({{"赵六", "男", 33, ""}, {"钱七", "女", 35, ""}});
        QCOMPARE(set.OpenWhere(), 5);
        count.CountBy(QStringLiteral("所在部门"));
        // Two of the five employees have no department. Their group has an empty item, comes first
        // and has a share of 2/5 = 40.00%.
        QCOMPARE(Rows(count).first(), QStringLiteral(":2:40.00%"));

        // An unknown label leaves the result as it was.
        const QStringList before = Rows(count);
        count.CountBy(QStringLiteral("没有这一项"));
        QCOMPARE(Rows(count), before);
    }

    // Brackets [20,30) and [25,35): 27 in both, 30 in the second only, 35 in neither, no
    // birthday in the bracket from 0. Stored Qty values are not added to, and counting twice
    // gives the same counts.
    void countsAgeBrackets()
    {
        AddBracket(1, QStringLiteral("20-30"), 20, 30, 100);
        AddBracket(2, QStringLiteral("25-35"), 25, 35, 7);
        AddBracket(3, QStringLiteral("未知"), 0, 1);
        AddPeople({{"甲", "男", 27, "01"}, {"乙", "女", 30, "01"}, {"丙", "男", 35, "01"}, {"丁", "女", 0, "01"}});
        TEmponSet set;
        QCOMPARE(set.OpenWhere(), 4);
        TEmployeeCount count;
        count.SetSourceSet(&set);
        // The 27-year-old falls in both overlapping brackets, so the counts add up to 4 over three
        // brackets. Shares are still taken of the 4 employees, so 2 of 4 is 50.00%.
        for (int pass = 0; pass < 2; ++pass) {
            count.CountBy(QStringLiteral("年龄"));
            QCOMPARE(Rows(count), QStringList({"20-30:1:25.00%", "25-35:2:50.00%", "未知:1:25.00%"}));
        }
        QCOMPARE(StoredNumber(QStringLiteral("select Qty from agecount where Id=1")), 100);
    }

    // No employees: every share reads 0.00%.
    void emptyListShowsZeroShares()
    {
        AddBracket(1, QStringLiteral("20-30"), 20, 30);
        TEmponSet set;
        QCOMPARE(set.OpenWhere(), 0);
        TEmployeeCount count;
        count.SetSourceSet(&set);
        count.CountBy(QStringLiteral("年龄"));
        // Brackets are listed from the table even with no employees. Counting by sex, which has no
        // fixed items, gives no rows at all.
        QCOMPARE(Rows(count), QStringList({"20-30:0:0.00%"}));
        count.CountBy(QStringLiteral("性别"));
        QVERIFY(count.DataSet().IsEmpty());
        // RateText returns 0.00% for a zero total.
        QCOMPARE(TEmployeeCount::RateText(0, 0), QStringLiteral("0.00%"));
    }

    // Saving: new rows get consecutive keys, changed rows are updated, a row never saved is
    // deleted from the cache only, a stored one from the table; invalid rows are refused
    // naming the row while the valid ones are still written.
    void savesAndDeletesBrackets()
    {
        TRecordingMessageHandler messages;
        AddBracket(5, QStringLiteral("老"), 50, 60);
        TAgecountSet brackets;
        // Starts from the one bracket stored with Id 5, so the new keys follow it as 6 and 7.
        QCOMPARE(brackets.OpenAll(), 1);
        TDataSet& ds = brackets.DataSet();
        for (int i = 0; i < 2; ++i) {
            ds.Append();
            brackets.FieldByName(QStringLiteral("ItemName"))->SetValue(QStringLiteral("新的年龄段"));
            brackets.FieldByName(QStringLiteral("Agemin"))->SetValue(20);
            brackets.FieldByName(QStringLiteral("Agemax"))->SetValue(30);
            brackets.PostEdits();
        }
        // Changes the stored row's Agemax directly in the cache; SaveAll must treat the row as
        // changed and write 65.
        ds.SetValue(0, ds.FieldByName(QStringLiteral("Agemax"))->Index(), 65);
        QVERIFY(brackets.SaveAll());
        QCOMPARE(ColumnTexts(ds, QStringLiteral("Id")), QStringList({"5", "6", "7"}));
        QCOMPARE(StoredNumber(QStringLiteral("select Agemax from agecount where Id=5")), 65);
        QCOMPARE(
            StoredNumber(QStringLiteral("select count(*) from agecount where ItemName='新的年龄段' and Agemin=20 and "
                                        "Agemax=30")),
            2);

        // DeleteBracket on a stored row removes it from the table at once, leaving two rows.
        ds.SetRecNo(2);
        QVERIFY(brackets.DeleteBracket());
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from agecount")), 2);
        ds.Append();
        brackets.FieldByName(QStringLiteral("ItemName"))->SetValue(QStringLiteral("临时"));
        brackets.PostEdits();
        // DeleteBracket reports false for the unsaved row, and the cache is back to two rows.
        QVERIFY(!brackets.DeleteBracket()); // never stored: gone from the grid only
        QCOMPARE(ds.RecordCount(), 2);

        // Bounds reversed in a stored row, a new row without bounds: both refused by row.
        ds.SetValue(0, ds.FieldByName(QStringLiteral("Agemin"))->Index(), 70);
        ds.Append();
        brackets.FieldByName(QStringLiteral("ItemName"))->SetValue(QStringLiteral("空"));
        brackets.PostEdits();
        ds.SetValue(1, ds.FieldByName(QStringLiteral("ItemName"))->Index(), QStringLiteral("改名"));
        // Row 1 now has Agemin 70 above its Agemax 65, and row 3 has no bounds. SaveAll returns
        // false with one message for each of them, numbered from 1. The renamed row 2 is still
        // written, while row 1 keeps Agemin 50 in the table.
        QVERIFY(!brackets.SaveAll());
        QCOMPARE(messages.Messages().size(), 2);
        QVERIFY(messages.Messages().at(0).contains(QStringLiteral("第1行")));
        QVERIFY(messages.Messages().at(1).contains(QStringLiteral("第3行")));
        QCOMPARE(StoredNumber(QStringLiteral("select Agemin from agecount where Id=5")), 50);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from agecount where ItemName='改名'")), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from agecount")), 2);

        // With no rows left, saving succeeds.
        while (!ds.IsEmpty())
            brackets.DeleteBracket();
        QVERIFY(brackets.SaveAll());
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from agecount")), 0);
    }
};

// Runs the slots with a core application; the init above runs before every test slot.
QTEST_GUILESS_MAIN(TestStatistics)
#include "tst_statistics.moc"
