/*
 * Tests pay sets (TgzAccountSet) and their items (TgzAccountfieldsSet). Saving a set gives it an
 * Id and its own data table, gz_accoutable1 for set 1. Each saved item adds a column f<Id> to that
 * table, whose SQL type follows the item type. The tests cover that table layout, a brief lock
 * wait on PostgreSQL, editing, and conflicts between two connections. They also cover item
 * validation that leaves no row or column behind, ordering rules tied to formulas, the single
 * total item, and deletion of a set.
 */
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "support/ErrorOf.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Opens the sets, then saves a new set with fixed name and creator. On success SaveAccount fills
// Id and Acountable. On refusal a default RgzAccount is returned, so Id checks in the callers
// fail.
RgzAccount NewAccount()
{
    TgzAccountSet sets;
    sets.OpenAll();
    RgzAccount a;
    a.AcountName = QStringLiteral("职员工资");
    a.Architect = QStringLiteral("sa");
    a.Architime = QDateTime(QDate(2026, 12, 1), QTime(9, 0));
    if (!sets.SaveAccount(a))
        return {};
    return a;
}

// Builds an item for the given set and saves it; SaveItem fills f.Id, which the callers use for
// column names. A refusal thrown by SaveItem passes to the caller, where ErrorOf catches it.
RgzAccountfield SaveItem(TgzAccountfieldsSet& items, const RgzAccount& a, const QString& label,
                         const QString& formula = {}, int type = RgzAccountfield::Number, bool total = false)
{
    RgzAccountfield f;
    f.AcountId = a.Id;
    f.TableName = a.Acountable;
    f.FieldLabel = label;
    f.FieldFormula = formula;
    f.FieldType = type;
    f.IsTotal = total;
    items.SaveItem(f);
    return f;
}

QString ColumnType(const QString& engine, const QString& table, const QString& column)
{
    QSqlQuery q = AppDatabase().OpenQuery(
        engine == QLatin1String("sqlite")
            ? QStringLiteral("select type from pragma_table_info('%1') where name='%2'").arg(table, column)
            : QStringLiteral("select data_type from information_schema.columns where table_name='%1' and "
                             "column_name='%2'")
                  .arg(table, column));
    return q.next() ? q.value(0).toString().toLower() : QString();
}

} // namespace

class TestGzAccounts : public TEngineTestCase
{
    Q_OBJECT
private slots:
    void setTableFollowsItems()
    {
        QFETCH_GLOBAL(QString, engine);
        const RgzAccount a = NewAccount();
        // The first set takes Id 1, and its table name is built from that Id.
        QCOMPARE(a.Id, 1);
        QCOMPARE(a.Acountable, QStringLiteral("gz_accoutable1"));
        TgzAccountfieldsSet items;
        items.OpenItems(a.Id);
        const int number = SaveItem(items, a, QStringLiteral("基本工资")).Id;
        const int text = SaveItem(items, a, QStringLiteral("备注"), {}, RgzAccountfield::Text).Id;
        const int whole = SaveItem(items, a, QStringLiteral("天数"), {}, RgzAccountfield::WholeNumber).Id;
        QCOMPARE(items.RecordCount(), 3);
        const bool lite = engine == QLatin1String("sqlite");
        // Number maps to real on SQLite and double precision elsewhere, Text to varchar(50) or
        // character varying, and WholeNumber to integer on both.
        QCOMPARE(ColumnType(engine, a.Acountable, QStringLiteral("f%1").arg(number)),
                 lite ? QStringLiteral("real") : QStringLiteral("double precision"));
        QCOMPARE(ColumnType(engine, a.Acountable, QStringLiteral("f%1").arg(text)),
                 lite ? QStringLiteral("varchar(50)") : QStringLiteral("character varying"));
        QCOMPARE(ColumnType(engine, a.Acountable, QStringLiteral("f%1").arg(whole)), QStringLiteral("integer"));
        // One row per employee-month.
        AppDatabase().ExecSql(QStringLiteral("insert into gz_accoutable1(Id, MonthempId) values (1, 7)"));
        // A second row with the same MonthempId must fail, which shows that the set's table keeps
        // MonthempId unique.
        QVERIFY(!ErrorOf([] {
                     AppDatabase().ExecSql(QStringLiteral("insert into gz_accoutable1(Id, MonthempId) values (2, 7)"));
                 }).isEmpty());
    }

    // Another session holds the set's table (a backup reads it): adding an item waits a few
    // seconds, not until the other is done, then says why; nothing of the item is stored.
    void itemWaitsBrieflyForABusyTable()
    {
        QFETCH_GLOBAL(QString, engine);
        // Only PostgreSQL is exercised here, because the held-table scenario needs two sessions on
        // that engine.
        if (engine != QLatin1String("postgresql"))
            QSKIP("sessions that hold a table need PostgreSQL");
        const RgzAccount a = NewAccount();
        TgzAccountfieldsSet items;
        items.OpenItems(a.Id);
        TDatabase backup;
        QVERIFY(backup.Connect(TTestDatabase::ConnectionString(engine)));
        backup.BeginTrans();
        // Reading the table inside an open transaction keeps a lock on it until rollback, so
        // adding the item's column cannot get the exclusive lock it needs.
        backup.OpenQuery(QStringLiteral("select count(*) from gz_accoutable1")).next();
        QCOMPARE(ErrorOf([&] { SaveItem(items, a, QStringLiteral("基本工资")); }),
                 QStringLiteral("其他用户正在备份或使用该账套, 请稍后再试"));
        backup.RollbackTrans();
        // The refused item left no row in the set's buffer or in gz_accountfields, so the item row
        // and its column are added together or not at all.
        QCOMPARE(items.RecordCount(), 0);
        QSqlQuery stored = AppDatabase().OpenQuery(QStringLiteral("select count(*) from gz_accountfields"));
        QVERIFY(stored.next());
        QCOMPARE(stored.value(0).toInt(), 0);
        // Once the table is free the item is added.
        QVERIFY(SaveItem(items, a, QStringLiteral("基本工资")).Id > 0);
    }

    void editAccount()
    {
        TRecordingMessageHandler messages;
        RgzAccount a = NewAccount();
        TgzAccountSet sets;
        sets.OpenAll();
        a.AcountName = QStringLiteral("历史工资");
        a.Active = false;
        QVERIFY(sets.SaveAccount(a));
        // Renaming or deactivating a set keeps its table name.
        QCOMPARE(a.Acountable, QStringLiteral("gz_accoutable1"));
        QCOMPARE(sets.FieldByName(QStringLiteral("AcountName"))->AsString(), QStringLiteral("历史工资"));
        TgzAccountSet fresh;
        fresh.OpenAll();
        RgzAccount stored;
        fresh.ReadAccount(stored);
        QCOMPARE(stored.AcountName, QStringLiteral("历史工资"));
        QVERIFY(!stored.Active);

        RgzAccount gone = a;
        gone.Id = 9;
        // Saving a set whose Id is not in the opened list returns false and reports through the
        // message handler. No new row is inserted.
        QVERIFY(!sets.SaveAccount(gone));
        QVERIFY(messages.Last().contains(QStringLiteral("没有定位到9")));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_account")), 1);
    }

    // Two workstations edit the same set and the same item: the later save is refused with
    // what is stored now, and nothing of it is written.
    void concurrentEditsConflict()
    {
        QFETCH_GLOBAL(QString, engine);
        TRecordingMessageHandler messages;
        RgzAccount a = NewAccount();
        TgzAccountfieldsSet items;
        items.OpenItems(a.Id);
        RgzAccountfield item = SaveItem(items, a, QStringLiteral("基本工资"));
        TgzAccountSet sets;
        sets.OpenAll();
        // Rereading gives both records the latest stored state before the other connection edits
        // them, so our later saves are the stale ones.
        sets.ReadAccount(a);
        items.OpenItems(a.Id);
        items.ReadItem(item);

        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        TgzAccountSet theirSets(&other);
        theirSets.OpenAll();
        RgzAccount theirs;
        theirSets.ReadAccount(theirs);
        theirs.AcountName = QStringLiteral("他们的名称");
        QVERIFY(theirSets.SaveAccount(theirs));
        TgzAccountfieldsSet theirItems(&other);
        theirItems.OpenItems(a.Id);
        RgzAccountfield theirItem;
        theirItems.ReadItem(theirItem);
        theirItem.FieldNote = QStringLiteral("他们的备注");
        QVERIFY(theirItems.SaveItem(theirItem));

        a.AcountName = QStringLiteral("我的名称");
        // The other connection saved the set first, so our save throws TRecordConflict.
        QVERIFY_THROWS_EXCEPTION(TRecordConflict, sets.SaveAccount(a));
        item.FieldNote = QStringLiteral("我的备注");
        try {
            items.SaveItem(item);
            QFAIL("an item saved elsewhere was overwritten");
        } catch (const TRecordConflict& e) {
            // Deleted() false tells a changed record apart from one removed elsewhere.
            QVERIFY(!e.Deleted());
        }
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_account where AcountName='他们的名称'")), 1);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accountfields where FieldNote='他们的备注'")), 1);

        // Read again, the same edits go through.
        sets.OpenAll();
        sets.ReadAccount(a);
        a.AcountName = QStringLiteral("我的名称");
        QVERIFY(sets.SaveAccount(a));
        items.OpenItems(a.Id);
        items.ReadItem(item);
        item.FieldNote = QStringLiteral("我的备注");
        QVERIFY(items.SaveItem(item));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accountfields where FieldNote='我的备注'")), 1);
    }

    // Each row is an item that must be refused after "基本工资" already exists, with text the refusal
    // must contain. The cases are a duplicate, blank, numeric or reserved-word label, a text-typed
    // total, a semicolon in the formula and a formula that uses the item itself.
    void itemRefusals_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("total");
        QTest::addColumn<QString>("message");
        auto row = [&](const char* name, const char* label, const char* formula, int type, bool total,
                       const char* message) {
            QTest::newRow(name) << QString::fromUtf8(label) << QString::fromUtf8(formula) << type << total
                                << QString::fromUtf8(message);
        };
        row("duplicate label", "基本工资", "", 0, false, "项目名称\"基本工资\"已存在");
        row("empty label", " ", "", 0, false, "项目名称必须填写");
        row("numeric label", "12", "", 0, false, "项目名称不能是数字");
        row("keyword label", "case", "", 0, false, "项目名称不能是保留字");
        row("text total item", "说明", "", 1, true, "合计项目必须是数字型");
        row("statement in a formula", "应发", "1);delete from gz_month;select (1", 0, false, "\";\"");
        row("itself", "应发", "应发+基本工资", 0, false, "自身");
    }
    void itemRefusals()
    {
        QFETCH(QString, label);
        QFETCH(QString, formula);
        QFETCH(int, type);
        QFETCH(bool, total);
        QFETCH(QString, message);
        const RgzAccount a = NewAccount();
        TgzAccountfieldsSet items;
        items.OpenItems(a.Id);
        SaveItem(items, a, QStringLiteral("基本工资"));
        const QString refusal = ErrorOf([&] { SaveItem(items, a, label, formula, type, total); });
        QVERIFY2(refusal.contains(message), qPrintable(refusal));
        // Only the first item is stored after each refusal.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accountfields")), 1);
        // No column was added either: the next item takes the next key and its column.
        const RgzAccountfield next = SaveItem(items, a, QStringLiteral("岗位工资"), QStringLiteral("基本工资*2"));
        // The query errors if the next item's column is missing, so its success proves the column
        // was created. The result is 0 because the table has no rows.
        QCOMPARE(StoredNumber(QStringLiteral("select count(%1) from gz_accoutable1").arg(next.FieldName())), 0);
    }

    void orderAndRename()
    {
        const RgzAccount a = NewAccount();
        TgzAccountfieldsSet items;
        items.OpenItems(a.Id);
        RgzAccountfield A = SaveItem(items, a, QStringLiteral("A"));
        const RgzAccountfield B = SaveItem(items, a, QStringLiteral("B"));
        const RgzAccountfield C = SaveItem(items, a, QStringLiteral("C"), QStringLiteral("A+B"));
        auto order = [&] {
            QStringList labels;
            for (const RgzAccountfield& f : TgzAccountfieldsSet::ItemsOf(AppDatabase(), a.Id))
                labels << f.FieldLabel;
            return labels.join(QLatin1Char(','));
        };
        // C's formula uses B, so C may not move above B; items after their dependencies must stay
        // after them.
        QVERIFY(ErrorOf([&] { items.MoveItemUp(C); }).contains(QStringLiteral("\"C\"的计算公式用到了\"B\"")));
        QCOMPARE(order(), QStringLiteral("A,B,C"));
        // MoveItemUp returns false without an error when the item is already first.
        QVERIFY(!items.MoveItemUp(A)); // already first
        QVERIFY(items.MoveItemDown(A));
        QCOMPARE(order(), QStringLiteral("B,A,C"));
        // A may not move below C, because C depends on A.
        QVERIFY(ErrorOf([&] { items.MoveItemDown(A); }).contains(QStringLiteral("\"C\"的计算公式用到了\"A\"")));
        QCOMPARE(order(), QStringLiteral("B,A,C"));
        QVERIFY(items.MoveItemUp(A));
        QCOMPARE(order(), QStringLiteral("A,B,C"));

        A.FieldFormula = QStringLiteral("C+1");
        // A formula may only use items ordered before it, so A using C is refused.
        QVERIFY(ErrorOf([&] { items.SaveItem(A); }).contains(QStringLiteral("计算顺序在后的项目\"C\"")));
        A.FieldFormula.clear();
        A.FieldLabel = QStringLiteral("A2");
        QVERIFY(items.SaveItem(A));
        // Renaming A to A2 rewrites C's formula text from "A+B" to "A2+B". RewrittenLabels lists
        // the items whose formulas changed.
        QCOMPARE(items.RewrittenLabels(), QStringList{QStringLiteral("C")});
        // ItemsOf returns items in their calculation order, so index 2 is C.
        QCOMPARE(TgzAccountfieldsSet::ItemsOf(AppDatabase(), a.Id).at(2).FieldFormula, QStringLiteral("A2+B"));
    }

    void oneTotalItem()
    {
        const RgzAccount a = NewAccount();
        TgzAccountfieldsSet items;
        items.OpenItems(a.Id);
        auto totals = [] {
            return StoredTexts(QStringLiteral("select FieldLabel from gz_accountfields where IsTotal=:T order by Id"),
                               {{QStringLiteral("T"), true}});
        };
        SaveItem(items, a, QStringLiteral("应发"), {}, RgzAccountfield::Number, true);
        SaveItem(items, a, QStringLiteral("扣款"));
        QCOMPARE(totals(), QStringList{QStringLiteral("应发")});
        // Saving a second total item clears the flag on the first, so the set keeps at most one
        // total item.
        SaveItem(items, a, QStringLiteral("实发"), QStringLiteral("应发-扣款"), RgzAccountfield::Number, true);
        QCOMPARE(totals(), QStringList{QStringLiteral("实发")});
    }

    void deleteAccount()
    {
        TRecordingMessageHandler messages;
        const RgzAccount a = NewAccount();
        TgzAccountfieldsSet items;
        items.OpenItems(a.Id);
        SaveItem(items, a, QStringLiteral("基本工资"));
        TDatabase& db = AppDatabase();
        db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) values (1, 5)"));
        // A syscols row with F02=20001 is expected to vanish together with set 1.
        db.ExecSql(QStringLiteral("insert into syscols(F02, F06) values (20001, 'x')"));
        db.ExecSql(QStringLiteral("insert into gz_accoutable1(Id, MonthempId) values (1, 1)"));
        TgzAccountSet sets;
        sets.OpenAll();
        // Rows in the set's table block the deletion, and the set stays stored.
        QVERIFY(ErrorOf([&] { sets.DeleteAccount(a); }).contains(QStringLiteral("此账套存在工资数据")));
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_account")), 1);
        db.ExecSql(QStringLiteral("delete from gz_accoutable1"));
        QVERIFY(sets.DeleteAccount(a));
        QCOMPARE(sets.RecordCount(), 0);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_account")), 0);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accountfields")), 0);
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from syscols where F02=20001")), 0);
        // The membership row survives the deletion with its AccountId set to null; the set's items
        // and syscols row are removed.
        QCOMPARE(StoredNumber(QStringLiteral("select count(*) from gz_accountemp where AccountId is null")), 1);
        // Querying the set's table now fails, so deleting the set dropped the table.
        QVERIFY(!ErrorOf([&] { StoredNumber(QStringLiteral("select count(*) from gz_accoutable1")); }).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGzAccounts)
#include "tst_gzaccounts.moc"
