/*
 * Tests the record-set layer on every engine that TTestDatabase lists. Criteria objects filter an
 * opened TGadgetSet. Save writes both the database and the cached rows, and a save against a
 * changed row raises TRecordConflict. Other tests cover deletes, key navigation, sums, joins and
 * the table model, failing statements, reading stored types into each field kind, client dataset
 * field sizes, float display text, and criteria reset. Most tests begin with Prepare, which
 * reconnects the shared AppDatabase() and creates the gadget table with keys 1, 2, 3, 4 and 7. The
 * gap at 5 and 6 is there so key assignment can be checked.
 */
#include "data/TCustomWhere.h"
#include "data/TDataSetModel.h"
#include "data/TDatabase.h"
#include "data/TEntitySet.h"
#include "data/TQmClientDataSet.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "data/TSchemaBuilder.h"
#include "support/StoredValues.h"
#include "support/TGadget.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// A fresh database with the gadget table and five rows.
bool Prepare(const QString& engine)
{
    // If the connection fails the helper stops before creating the table, and the caller's QVERIFY
    // reports the failure.
    if (!TTestDatabase::ConnectFresh(AppDatabase(), engine))
        return false;
    TGadgetSet::CreateTable();
    return true;
}

} // namespace

class TestRecordSet : public QObject
{
    Q_OBJECT
private slots:
    void openWithCriteria_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QVariantMap>("criteria");
        QTest::addColumn<QList<int>>("ids");
        for (const QString& engine : TTestDatabase::Engines()) {
            // Each row name starts with the engine name, so rows stay unique when every engine
            // repeats the same cases.
            auto row = [&](const char* name, QVariantMap c, QList<int> ids) {
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(name))) << engine << c << ids;
            };
            row("empty criteria: every row", {}, {1, 2, 3, 4, 7});
            // An Id of zero or below counts as no criterion, so every row comes back.
            row("id 0 adds nothing", {{"Id", 0}}, {1, 2, 3, 4, 7});
            row("negative id adds nothing", {{"Id", -5}}, {1, 2, 3, 4, 7});
            row("id", {{"Id", 3}}, {3});
            row("from date only", {{"Made1", QDate(2021, 6, 1)}}, {2, 3, 4});
            // Row 2 appears in both the from-date and the to-date result, so for these rows each
            // bound includes the date it is given.
            row("to date only", {{"Made2", QDate(2021, 6, 1)}}, {1, 2});
            row("date range", {{"Made1", QDate(2021, 1, 1)}, {"Made2", QDate(2022, 12, 31)}}, {2, 3});
            row("contains chinese", {{"Name", QStringLiteral("钳")}}, {4});
            row("quote, percent, underscore, backslash stay literal", {{"Name", QStringLiteral("'s 50%_off \\")}}, {2});
            row("percent is no wildcard", {{"Name", QStringLiteral("50%")}}, {2});
            row("underscore is no wildcard", {{"Name", QStringLiteral("_")}}, {2});
            // Name matches a part of the text regardless of letter case, so "stapl" finds row 7.
            row("letters without regard to case", {{"Name", QStringLiteral("stapl")}}, {7});
            // Kind must equal the whole text rather than contain it.
            row("exact text", {{"Kind", QStringLiteral("箱")}}, {2, 3});
            // The quoted text is matched as a plain value: no row has that kind, and no error is
            // raised.
            row("injection stays data", {{"Kind", QStringLiteral("x' or '1'='1")}}, {});
            row("combined", {{"Kind", QStringLiteral("工具")}, {"Made1", QDate(2021, 1, 1)}}, {4});
        }
    }
    void openWithCriteria()
    {
        QFETCH(QString, engine);
        QFETCH(QVariantMap, criteria);
        QFETCH(QList<int>, ids);
        QVERIFY(Prepare(engine));
        TGadgetWhere where;
        for (auto it = criteria.cbegin(); it != criteria.cend(); ++it)
            where.SetValue(it.key(), it.value());
        TGadgetSet set;
        // Open returns the number of rows read, which must equal the expected count.
        QCOMPARE(set.Open(&where), ids.size());
        QList<int> found;
        for (set.DataSet().First(); !set.DataSet().Eof(); set.DataSet().Next())
            found << set.FieldByName(QStringLiteral("Id"))->AsInteger();
        // The rows are sorted first, so the order in which Open returns them does not matter.
        std::sort(found.begin(), found.end());
        QCOMPARE(found, ids);
    }

    void saveUpdatesDatabaseAndCache_data() { TTestDatabase::AddEngineRows(); }
    void saveUpdatesDatabaseAndCache()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        TGadgetSet set;
        // The model is attached before Open, so its row counts below show that it follows each
        // change in the dataset.
        TDataSetModel model(&set.DataSet());
        set.Open();
        QCOMPARE(model.rowCount(), 5);

        // A new record takes the largest key + 1 whatever gaps lie below, and shows at once.
        RGadget fresh;
        fresh.Name = QStringLiteral("新工具");
        fresh.Made = QDate(2024, 2, 29);
        fresh.Price = 12.75;
        fresh.Active = true;
        QVERIFY(set.Save(fresh));
        // The largest key is 7, so the new record gets 8 even though 5 and 6 are free.
        QCOMPARE(fresh.Id, 8);
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(TGadgetSet::StoredCount(QStringLiteral("where Id=8 and Price=12.75")), 1);
        // After the save, the set's current row is the new record.
        QCOMPARE(set.FieldByName(QStringLiteral("Made"))->AsDate(), QDate(2024, 2, 29));

        // An existing record: the row changes in the database and in the cache, no re-query.
        RGadget edited = fresh;
        edited.Name = QStringLiteral("改名");
        // An empty QVariant stores null, which the count below checks with "Made is null".
        edited.Made = QVariant();
        QVERIFY(set.Save(edited));
        QCOMPARE(TGadgetSet::StoredCount(QStringLiteral("where Id=8 and Made is null")), 1);
        QVERIFY(set.DataSet().Locate(QStringLiteral("Id"), 8));
        QCOMPARE(set.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("改名"));
        // RecNo is used as the model row index, and model column 0 holds Name.
        QCOMPARE(model.data(model.index(set.DataSet().RecNo(), 0)).toString(), QStringLiteral("改名"));

        // A record the cache does not hold: the message and nothing written.
        TRecordingMessageHandler messages;
        RGadget stranger;
        stranger.Id = 99;
        QVERIFY(!set.Save(stranger));
        QCOMPARE(messages.Last(), QStringLiteral("\r\n没有定位到99\t"));

        // Deleted meanwhile by another workstation: refused as such, and the cache keeps its value.
        AppDatabase().ExecSql(QStringLiteral("delete from gadget where Id=8"));
        edited.Name = QStringLiteral("再改");
        try {
            set.Save(edited);
            QFAIL("a save of a deleted row went through");
        } catch (const TRecordConflict& conflict) {
            QVERIFY(conflict.Deleted());
        }
        QVERIFY(set.DataSet().Locate(QStringLiteral("Id"), 8));
        QCOMPARE(set.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("改名"));
        QCOMPARE(set.DataSet().GetState(), TDataSet::State::Browse);
    }

    // Two stores (two windows or workstations) hold one row: the second save names the version it read and is
    // refused with what differs; a record read without a list carries its version to a later save.
    void savesNeverOverwriteAnotherSave_data() { TTestDatabase::AddEngineRows(); }
    void savesNeverOverwriteAnotherSave()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        TGadgetSet first, second;
        first.Open();
        second.Open();
        QVERIFY(first.DataSet().Locate(QStringLiteral("Id"), 1));
        QVERIFY(second.DataSet().Locate(QStringLiteral("Id"), 1));
        RGadget a, b;
        first.ReadRecord(a);
        second.ReadRecord(b);
        a.Name = QStringLiteral("甲改");
        QVERIFY(first.Save(a));
        a.Price = 3;
        // The second save from the same store succeeds, so a store's own save does not make its
        // held version stale.
        QVERIFY(first.Save(a)); // the same window saves again
        // b was read before both of first's saves, so second still holds the older version of row
        // 1.
        b.Kind = QStringLiteral("乙改");
        try {
            second.Save(b);
            QFAIL("the second save overwrote the first");
        } catch (const TRecordConflict& conflict) {
            QVERIFY(!conflict.Deleted());
            QStringList shown;
            for (const TRecordConflict::Difference& d : conflict.Differences())
                shown << d.caption + QLatin1Char('|') + d.mine + QLatin1Char('|') + d.stored;
            // Each difference reads caption|mine|stored. Name shows second's unchanged value
            // beside first's saved one, and Kind shows second's edit beside the stored value.
            QVERIFY2(shown.contains(QStringLiteral("名称|扳手|甲改")) &&
                         shown.contains(QStringLiteral("类别|乙改|工具")),
                     qPrintable(shown.join(QLatin1Char(','))));
        }
        // Only first's changes reach the database; second's Kind edit is not written.
        QCOMPARE(TGadgetSet::StoredCount(QStringLiteral("where Id=1 and Name='甲改' and Kind='工具' and Price=3")), 1);
        QCOMPARE(second.DataSet().GetState(), TDataSet::State::Browse);

        RGadget held;
        // Navigate with direction 0 reads the record with exactly key 2, including its version.
        QVERIFY(TGadgetSet::Navigate(2, 0, held));
        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        // A separate connection renames row 2 and raises its RowVer. The coalesce covers a row
        // whose RowVer is still null.
        other.ExecSql(QStringLiteral("update gadget set Name='别处', RowVer=coalesce(RowVer,0)+1 where Id=2"));
        held.Kind = QStringLiteral("新类");
        // SaveRecord with the version read before the other connection's update throws and writes
        // nothing. Reading the record again picks up the new version, so the next save succeeds
        // and keeps the other connection's Name.
        QVERIFY_THROWS_EXCEPTION(TRecordConflict, TGadgetSet::SaveRecord(held));
        QCOMPARE(TGadgetSet::StoredCount(QStringLiteral("where Id=2 and Name='别处' and Kind='箱'")), 1);
        QVERIFY(TGadgetSet::Navigate(2, 0, held));
        held.Kind = QStringLiteral("新类");
        QVERIFY(TGadgetSet::SaveRecord(held));
        QCOMPARE(TGadgetSet::StoredCount(QStringLiteral("where Id=2 and Name='别处' and Kind='新类'")), 1);
    }

    void firstKeyOfEmptyTableIsOne_data() { TTestDatabase::AddEngineRows(); }
    // With the table empty there is no largest key, and the first saved record gets key 1.
    void firstKeyOfEmptyTableIsOne()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        AppDatabase().ExecSql(QStringLiteral("delete from gadget"));
        TGadgetSet set;
        set.Open();
        RGadget r;
        r.Name = QStringLiteral("一");
        QVERIFY(set.Save(r));
        QCOMPARE(r.Id, 1);
    }

    void deleteAndCacheOnlyRemoval_data() { TTestDatabase::AddEngineRows(); }
    void deleteAndCacheOnlyRemoval()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        TGadgetSet set;
        set.Open();
        // Delete by key removes the row from both the database and the cache, and returns false
        // once the key is gone.
        QVERIFY(set.Delete(3));
        QCOMPARE(set.RecordCount(), 4);
        QCOMPARE(TGadgetSet::StoredCount(), 4);
        QVERIFY(!set.Delete(3)); // already gone

        set.DataSet().First();
        // DeleteCurrent and DeleteAll only shrink the cache: the stored count stays 4, and Reopen
        // reads all four rows again.
        set.DeleteCurrent();
        QCOMPARE(set.RecordCount(), 3);
        set.DeleteAll();
        QCOMPARE(set.RecordCount(), 0);
        QCOMPARE(TGadgetSet::StoredCount(), 4);
        set.Reopen();
        QCOMPARE(set.RecordCount(), 4);
    }

    void navigation_data() { TTestDatabase::AddEngineRows(); }
    // Navigate(key, direction, record): direction 1 gives the next larger key (4 to 7), 2 the next
    // smaller (4 to 3) and 0 the key itself. When there is no such key it returns false and leaves
    // the record unchanged, as the Id of 0 shows.
    void navigation()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        RGadget r;
        QVERIFY(TGadgetSet::Navigate(4, 1, r));
        QCOMPARE(r.Id, 7);
        QVERIFY(TGadgetSet::Navigate(4, 2, r));
        QCOMPARE(r.Id, 3);
        QVERIFY(TGadgetSet::Navigate(2, 0, r));
        QCOMPARE(r.Name, QStringLiteral("O'Brien's 50%_off \\ box"));
        r.Id = 0;
        QVERIFY(!TGadgetSet::Navigate(7, 1, r)); // past the largest key
        QCOMPARE(r.Id, 0);
        QVERIFY(!TGadgetSet::Navigate(1, 2, r));

        TGadgetSet set;
        set.Open();
        RGadget cur;
        set.DataSet().First();
        // Next and Prior move the current row and read it into the record. Once the set is closed,
        // Next returns false.
        QVERIFY(set.Next(cur));
        QCOMPARE(cur.Id, 2);
        QVERIFY(set.Prior(cur));
        QCOMPARE(cur.Id, 1);
        set.Close();
        QVERIFY(!set.Next(cur));
    }

    void sumsJoinsReopenAndModel_data() { TTestDatabase::AddEngineRows(); }
    void sumsJoinsReopenAndModel()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        TGadgetSet set;
        // The calculated field is computed for each row from that row's Price, so it can be summed
        // and shown like a stored field.
        set.DataSet().AddCalcField(
            TFieldKind::Float, QStringLiteral("Doubled"), QStringLiteral("双倍"), [](const TDataSet& ds, int row) {
                return ds.Value(row, ds.FieldByName(QStringLiteral("Price"))->Index()).toDouble() * 2;
            });
        set.OpenSql(QStringLiteral("select g.*, g.Id*10 as Tenfold from gadget g order by g.Id"));
        // The keys add up to 17, so the expected sums are 25.5 for Price and 51 for Doubled.
        QCOMPARE(set.SumOf(QStringLiteral("Price")), (1 + 2 + 3 + 4 + 7) * 1.5);
        QCOMPARE(set.SumOf(QStringLiteral("Doubled")), (1 + 2 + 3 + 4 + 7) * 3.0);
        QCOMPARE(set.JoinValues(QStringLiteral("Id"), QStringLiteral(",")), QStringLiteral("1,2,3,4,7"));
        // After the sums and the join, the current row is the last of the five, since RecNo counts
        // from 0.
        QCOMPARE(set.DataSet().RecNo(), 4);

        // The model: visible declared fields in order with their captions; the extra column the
        // statement also returns stays hidden but readable by name in any letter case.
        TDataSetModel model(&set.DataSet());
        QStringList headers;
        for (int c = 0; c < model.columnCount(); ++c)
            headers << model.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"名称", "类别", "出厂日期", "价格", "在用", "双倍"}));
        // Tenfold comes back for key 7 as 70, so the current row is still the last one.
        QCOMPARE(set.FieldByName(QStringLiteral("TENFOLD"))->AsInteger(), 70);
        // Column 2 is the made date, shown as ISO text, and column 5 is the calculated Doubled
        // value of the first row.
        QCOMPARE(model.data(model.index(0, 2)).toString(), QStringLiteral("2020-01-10"));
        QCOMPARE(model.data(model.index(0, 5)).toDouble(), 3.0);

        // Reopen finds the row by key again after another workstation added rows.
        set.DataSet().Locate(QStringLiteral("Id"), 3);
        TGadgetSet::Insert(0, QStringLiteral("先"), QStringLiteral("工具"), QDate(2019, 1, 1));
        // Reopen by Id moves back to key 3 even though a row was added. The model follows the
        // count to 6.
        set.Reopen(QStringLiteral("Id"));
        QCOMPARE(set.RecordCount(), 6);
        QCOMPARE(set.FieldByName(QStringLiteral("Id"))->AsInteger(), 3);
        QCOMPARE(model.rowCount(), 6);
    }

    void statementErrorIsShownAndStops_data() { TTestDatabase::AddEngineRows(); }
    void statementErrorIsShownAndStops()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        TRecordingMessageHandler messages;
        TRecordSet set;
        const QString sql = QStringLiteral("select nothing from nowhere");
        try {
            set.OpenSql(sql);
            QFAIL("a failing statement must stop the operation");
        } catch (const TQmError& e) {
            // The error is silent because its message has already been shown through the handler,
            // so it is not reported a second time.
            QVERIFY(e.Silent());
        }
        // The message in words; the driver's text and the statement only in its details.
        const QStringList shown = messages.Last().split(QStringLiteral("\t\n"));
        // The recorded message splits at "\t\n" into the words shown to the user and the details,
        // which end with the failing statement.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], QStringLiteral("\r\n读取数据失败: 数据库操作失败, 没有完成"));
        QVERIFY(shown[1].endsWith(QStringLiteral("\r\n") + sql));
        // After a failed statement the set is left inactive.
        QVERIFY(!set.Active());
    }

    // Rows of a database file are read from the driver's statement without a QVariant per cell: each stored
    // type lands in each field kind as a query value would.
    void cellsOfEveryTypeInEveryKind_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("expected");
        // Kinds are stored as int in the test data and converted back to TFieldKind when the field
        // is added.
        const auto k = [](TFieldKind kind) { return int(kind); };
        QTest::newRow("whole number") << "41" << k(TFieldKind::Integer) << QVariant(41);
        QTest::newRow("number from text") << "'12'" << k(TFieldKind::Integer) << QVariant(12);
        QTest::newRow("number from real") << "2.0" << k(TFieldKind::Integer) << QVariant(2);
        QTest::newRow("real from whole") << "3" << k(TFieldKind::Float) << QVariant(3.0);
        QTest::newRow("real") << "12.75" << k(TFieldKind::Float) << QVariant(12.75);
        QTest::newRow("text from number") << "5" << k(TFieldKind::WideString) << QVariant(QStringLiteral("5"));
        QTest::newRow("Chinese text") << "'王小明'" << k(TFieldKind::WideString) << QVariant(QStringLiteral("王小明"));
        QTest::newRow("empty text is no null") << "''" << k(TFieldKind::Memo) << QVariant(QString(""));
        QTest::newRow("date") << "'2024-02-29'" << k(TFieldKind::Date) << QVariant(QDate(2024, 2, 29));
        QTest::newRow("date with time") << "'2024-02-29 10:00:00'" << k(TFieldKind::Date)
                                        << QVariant(QDate(2024, 2, 29));
        // Text that is not a date reads as null, not as an invalid date value.
        QTest::newRow("no date") << "'garbage'" << k(TFieldKind::Date) << QVariant();
        QTest::newRow("truth") << "1" << k(TFieldKind::Boolean) << QVariant(true);
        QTest::newRow("null") << "null" << k(TFieldKind::Integer) << QVariant();
        QTest::newRow("bytes") << "x'00ff'" << k(TFieldKind::Blob) << QVariant(QByteArray("\x00\xff", 2));
    }
    void cellsOfEveryTypeInEveryKind()
    {
        QFETCH(QString, expression);
        QFETCH(int, kind);
        QFETCH(QVariant, expected);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        TQuerySet set;
        set.AddField(TFieldKind(kind), QStringLiteral("V"));
        // The extra column W has no field and is ignored; OpenSql returns the row count.
        QCOMPARE(set.OpenSql(QStringLiteral("select %1 as V, 'x' as W").arg(expression)), 1);
        const TField* field = set.FieldByName(QStringLiteral("V"));
        QCOMPARE(field->IsNull(), expected.isNull());
        QCOMPARE(field->Value(), expected);
    }

    // Repeated texts share their stored copy and keep their own values; no rows is an empty set.
    void repeatedTextsAndNoRows()
    {
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        TQuerySet set;
        QCOMPARE(set.OpenSql(QStringLiteral("select 'a' as V union all select '王' union all select 'a' union all "
                                            "select '王' union all select 'ab'")),
                 5);
        QStringList read;
        for (set.DataSet().First(); !set.DataSet().Eof(); set.DataSet().Next())
            read << set.FieldByName(QStringLiteral("V"))->AsString();
        QCOMPARE(read, (QStringList{"a", "王", "a", "王", "ab"}));
        // The same set is reused, and a statement that returns no rows gives 0 and an empty
        // dataset.
        QCOMPARE(set.OpenSql(QStringLiteral("select 1 as V where 1=0")), 0);
        QVERIFY(set.DataSet().IsEmpty());
    }

    void clientDataSetFieldSizes()
    {
        TQmClientDataSet table;
        // The declared sizes 10, 50 and 250 become field sizes 20, 50 and 140, while
        // DefinitionSize still reports the declared 250.
        QCOMPARE(table.AddFieldDef(TFieldKind::WideString, QStringLiteral("a"), 10, true)->Size(), 20);
        QCOMPARE(table.AddFieldDef(TFieldKind::WideString, QStringLiteral("b"), 50, true)->Size(), 50);
        QCOMPARE(table.AddFieldDef(TFieldKind::WideString, QStringLiteral("c"), 250, true)->Size(), 140);
        QCOMPARE(table.DefinitionSize(QStringLiteral("c")), 250);
        // CreateDataSet must come before Append can add a row to the field definitions.
        table.CreateDataSet();
        table.DataSet().Append();
        table.DataSet().FieldByName(QStringLiteral("a"))->SetValue(QStringLiteral("x"));
        table.DataSet().Post();
        QCOMPARE(table.DataSet().RecordCount(), 1);
    }

    void numbersShowAsPlainDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("million") << 1000000.0 << "1000000";
        // In double arithmetic 0.1 + 0.2 is slightly above 0.3, yet the display text must read
        // "0.3". A million must also appear without an exponent.
        QTest::newRow("binary noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("negative") << -12.5 << "-12.5";
        QTest::newRow("small") << 0.000123 << "0.000123";
    }
    void numbersShowAsPlainDecimals()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        TDataSet ds;
        const TField* f = ds.AddField(TFieldKind::Float, QStringLiteral("F"));
        QCOMPARE(f->DisplayText(value), text);
    }

    void criteriaReset()
    {
        TGadgetWhere where;
        where.SetValue(QStringLiteral("Name"), QStringLiteral("x"));
        where.Reset();
        QVERIFY(where.Value(QStringLiteral("Name")).isNull());
        // Reset clears each value and leaves the criteria dataset in Insert state, ready to take
        // new values.
        QCOMPARE(where.DataSet().GetState(), TDataSet::State::Insert);
    }
};

QTEST_GUILESS_MAIN(TestRecordSet)
#include "tst_recordset.moc"
