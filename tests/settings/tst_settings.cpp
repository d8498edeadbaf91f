/*
 * Tests the stores the program keeps in its database: the key-value settings, the pick lists and
 * the company profile. Each data-driven test runs once for every engine row from TTestDatabase and
 * starts with Fresh, which closes the shared stores and connects a new database. The key-value and
 * pick-list tests open a second store beside the shared one to show that caches are only reloaded
 * on reopening. The last test checks how long a company name must be to count as filled.
 */
#include "data/TDatabase.h"
#include "settings/TCompany.h"
#include "settings/TKeyValue2.h"
#include "settings/TPickListSet.h"
#include "support/StoredValues.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// The shared stores are closed first so their caches reload from the new database instead of
// keeping rows from the previous engine.
bool Fresh(const QString& engine)
{
    AppSettings().Close();
    PickLists().Close();
    return TTestDatabase::ConnectFresh(AppDatabase(), engine);
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void keyValueRoundTrips_data() { TTestDatabase::AddEngineRows(); }
    void keyValueRoundTrips()
    {
        QFETCH(QString, engine);
        QVERIFY(Fresh(engine));
        // Emptying keyvalue lets the test see that a read creates the row.
        AppDatabase().ExecSql(QStringLiteral("delete from keyvalue"));

        // A key never written reads as empty and gets its row.
        QVERIFY(!AppSettings().DailyTipPrompt());
        // Reading DailyTipPrompt created the row with KeyId 1, the key that SetBool(1, true) sets
        // below.
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from keyvalue where KeyId=1")).toInt(), 1);

        AppSettings().SetStr(101, QStringLiteral("籍贯补充"));
        QCOMPARE(AppSettings().GetStr(101), QStringLiteral("籍贯补充"));
        QVERIFY(AppSettings().GetBool(101)); // a text setter leaves the flag true
        // A text value reads as 0 through GetInt.
        QCOMPARE(AppSettings().GetInt(101), 0);
        AppSettings().SetInt(122, 45);
        AppSettings().SetBool(1, true);
        AppSettings().SetBool(0, false);

        // Another store reads what was stored.
        TKeyValue2 other;
        QCOMPARE(other.GetStr(101), QStringLiteral("籍贯补充"));
        QCOMPARE(other.GetInt(122), 45);
        // Key 1 was set true and key 0 false, which the other store reads as DailyTipPrompt and
        // FeedbackPrompt.
        QVERIFY(other.DailyTipPrompt());
        QVERIFY(!other.FeedbackPrompt());
        // A store never re-reads its cache: a change made elsewhere shows after reopening.
        other.SetInt(122, 60);
        // The shared store still holds its cached 45; only after Close does it read the 60 the
        // other store wrote.
        QCOMPARE(AppSettings().GetInt(122), 45);
        AppSettings().Close();
        QCOMPARE(AppSettings().GetInt(122), 60);
    }

    void pickLists_data() { TTestDatabase::AddEngineRows(); }
    void pickLists()
    {
        QFETCH(QString, engine);
        QVERIFY(Fresh(engine));
        TPickListSet& lists = PickLists();
        // The fresh database holds at least 16 lists.
        QVERIFY(lists.Count() >= 16);
        QVERIFY(lists.ChoicesByIndex(TPickListSet::Folk).startsWith(QStringLiteral("汉族")));
        // A list can be reached by label or by index constant and gives the same text.
        QCOMPARE(lists.ListByLabel(QStringLiteral("学历")), lists.ListByIndex(TPickListSet::Diploma));
        QVERIFY(!lists.ChoicesByLabel(QStringLiteral("离职类型")).isEmpty());

        // A known label changes in the cache, and in the database at SaveAll.
        lists.SaveList(QStringLiteral("婚姻"), QStringLiteral("未婚\r\n已婚\r\n离异"));
        QCOMPARE(lists.ChoicesByLabel(QStringLiteral("婚姻")), (QStringList{"未婚", "已婚", "离异"}));
        TPickListSet other;
        // Until SaveAll, a new store reads the old list from the database.
        QVERIFY(other.ListByLabel(QStringLiteral("婚姻")) != lists.ListByLabel(QStringLiteral("婚姻")));
        lists.SaveAll();
        // Passing true forces a reload even though the store is already open.
        other.EnsureOpen(true);
        QCOMPARE(other.ListByLabel(QStringLiteral("婚姻")), QStringLiteral("未婚\r\n已婚\r\n离异"));

        // An unknown label gets the next key at once and shows after a forced reopen.
        const int count = lists.Count();
        const int largest = StoredValue(QStringLiteral("select max([Key]) from options")).toInt();
        lists.SaveList(QStringLiteral("新列表"), QStringLiteral("甲\r\n乙"));
        // The unknown label is inserted into the database at once with key max+1, yet the cache
        // lacks it and reads empty until EnsureOpen(true).
        QCOMPARE(lists.ListByLabel(QStringLiteral("新列表")), QString());
        lists.EnsureOpen(true);
        QCOMPARE(lists.Count(), count + 1);
        QCOMPARE(lists.ListByLabel(QStringLiteral("新列表")), QStringLiteral("甲\r\n乙"));
        QCOMPARE(StoredValue(QStringLiteral("select [Key] from options where [Label]='新列表'")).toInt(), largest + 1);

        // Count grows by unlabelled lists with the next keys.
        lists.SetCount(count + 4);
        QCOMPARE(lists.Count(), count + 4);
        QCOMPARE(StoredValue(QStringLiteral("select max([Key]) from options")).toInt(), largest + 4);
        lists.SetCount(3); // never shrinks
        QCOMPARE(lists.Count(), count + 4);
    }

    void companyProfile_data() { TTestDatabase::AddEngineRows(); }
    void companyProfile()
    {
        QFETCH(QString, engine);
        QVERIFY(Fresh(engine));
        AppDatabase().ExecSql(QStringLiteral("delete from Company"));
        TCompany company;
        company.LoadProfile(); // no row: stays empty
        QVERIFY(company.CompanyName.isEmpty());
        QVERIFY(!company.ProfileExists());
        company.CompanyName = QStringLiteral("澄川科技有限公司");
        company.Tel = QStringLiteral("010-12345678");
        company.Profile = QStringLiteral("多行\r\n简介");
        company.SaveProfile(); // inserts
        company.Manager = QStringLiteral("王五");
        company.SaveProfile(); // updates
        // The second save updated the single row instead of inserting another.
        QCOMPARE(StoredValue(QStringLiteral("select count(*) from Company")).toInt(), 1);
        TCompany loaded;
        loaded.LoadProfile();
        QCOMPARE(loaded.CompanyName, company.CompanyName);
        QCOMPARE(loaded.Manager, QStringLiteral("王五"));
        QCOMPARE(loaded.Profile, company.Profile);
    }

    // A name counts as filled from 8 bytes, a Chinese character counting as two: 澄川科x is 3×2+1 = 7
    // bytes and fails, 澄川科技 is 4×2 = 8 and passes.
    void companyIsFilled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("filled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("3 chinese = 6 bytes") << "澄川科" << false;
        QTest::newRow("7 bytes") << "澄川科x" << false;
        QTest::newRow("4 chinese = 8 bytes") << "澄川科技" << true;
        QTest::newRow("8 latin") << "ABCDEFGH" << true;
    }
    void companyIsFilled()
    {
        QFETCH(QString, name);
        QFETCH(bool, filled);
        TCompany c;
        c.CompanyName = name;
        QCOMPARE(c.IsFilled(), filled);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
