/*
 * Tests TgzAccountableSet, the monthly pay sheet of one pay set, against a real database whose
 * engine comes from the global "engine" column. Fixture builds one set of seven items, an unlocked
 * month and three employees whose typed items f1..f4 are stored while the formula items f5..f7 are
 * left empty. Each test opens the sheet with OpenMonth or OpenHistory, edits cells through SetCell
 * so the row is recomputed, and then calls SaveSheet. It then checks the stored rows through
 * StoredValueOrNoRow or the whole-month snapshot Month(). Other TDatabase connections stand in for
 * a second workstation to force locks, formula changes and row-version conflicts.
 */
#include "data/TDatabase.h"
#include "data/TField.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzMonthSet.h"
#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"
#include "support/ColumnRows.h"
#include "support/ErrorOf.h"
#include "support/SavedPeople.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TTestPaySets.h"

#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <functional>

namespace {

// Items f1..f7 in calculation order: 工资, 基本工资, 备注 (text), 天数, 应发 = 基本工资-工资 (the
// total item), 日薪 = 基本工资/天数, 标记 = case when 备注='x' then 1 else 0 end.
struct Row
{
    // The four typed values of one employee for f1..f4; a null QVariant is stored as SQL null.
    const char* name;
    QVariant pay;
    QVariant base;
    QVariant note;
    QVariant days;
};

// Built once on first use and shared by Fixture and the tests; row i becomes person, gz_monthemp
// and gz_accoutable1 Id i+1.
const QList<Row>& Rows()
{
    // Row 1 has a zero divisor for 日薪 and a note holding SQL text; row 3 has no 工资 and no note, so
    // the sheet must still compute 应发 = 1000 from a null operand.
    static const QList<Row> rows{
        {"张伟", -200.0, 3000.0, QStringLiteral("1);delete from gz_month;--"), 0.0},
        {"王芳", 100.0, 2000.0, QStringLiteral("x"), 20.0},
        {"李娜", QVariant(), 1000.0, QVariant(), 10.0},
    };
    return rows;
}

// Filled by Fixture and read by every test to build its sheets; its Id links the copied month in
// copiedMonthStoresWhatItComputes.
RgzAccount g_account;

void Fixture()
{
    TDatabase& db = AppDatabase();
    // The fifth entry's trailing true marks 应发 as the total item, whose value the saves also write
    // to gz_monthemp.MonthTotal.
    g_account = TTestPaySets::Add(QStringLiteral("职员工资"), {{"工资"},
                                                               {"基本工资"},
                                                               {"备注", {}, RgzAccountfield::Text},
                                                               {"天数"},
                                                               {"应发", "基本工资-工资", RgzAccountfield::Number, true},
                                                               {"日薪", "基本工资/天数"},
                                                               {"标记", "case when 备注='x' then 1 else 0 end"}});
    // Month Id 1 is the only month, so OpenMonth(2026, 12, …) and AddEmployee for December find
    // nothing until a test creates it.
    db.ExecSql(QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked) values (1, 2026, 11, :Locked)"),
               {{QStringLiteral("Locked"), false}});
    for (int i = 0; i < Rows().size(); ++i) {
        const Row& r = Rows()[i];
        // Using one Id for person, month row and sheet row lets the tests address employee,
        // gz_monthemp and gz_accoutable1 by the same number.
        const int id = i + 1;
        InsertBarePerson(id, QString::fromUtf8(r.name));
        db.ExecSql(QStringLiteral("insert into gz_monthemp(Id, MonthId, EmpId) values (:Id, 1, :Id)"),
                   {{QStringLiteral("Id"), id}});
        // Only f1..f4 are written, so f5..f7 start null; the sheet therefore has to compute every
        // row on opening, and nothing computed is stored before the first save.
        db.ExecSql(QStringLiteral("insert into gz_accoutable1(Id, MonthempId, f1, f2, f3, f4) values "
                                  "(:Id, :Id, :f1, :f2, :f3, :f4)"),
                   {{QStringLiteral("Id"), id},
                    {QStringLiteral("f1"), r.pay},
                    {QStringLiteral("f2"), r.base},
                    {QStringLiteral("f3"), r.note},
                    {QStringLiteral("f4"), r.days}});
    }
}

QVariant Cell(TgzAccountableSet& sheet, int row, const QString& field)
{
    // Looks the column up by field name, so tests can read a computed column such as "f5c" the
    // same way as a stored one.
    return sheet.DataSet().Value(row, sheet.FieldByName(field)->Index());
}

// Everything a save may write, as one text.
QString Month()
{
    // Ten columns per row: the seven items plus the row Id and the two month totals, which covers
    // everything a save of this set may write.
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select d.Id, d.f1, d.f2, d.f3, d.f4, d.f5, d.f6, d.f7, me.MonthTotal, me.MonthPayment "
                       "from gz_accoutable1 d, gz_monthemp me where d.MonthempId=me.Id order by d.Id"));
    QStringList out;
    while (q.next())
        for (int c = 0; c < 10; ++c)
            out << (q.value(c).isNull() ? QStringLiteral("-") : q.value(c).toString());
    return out.join(QLatin1Char(' '));
}

void SetCell(TgzAccountableSet& sheet, int row, const QString& field, const QVariant& value)
{
    // SetValue followed by RecalcRow stands for a user's edit; typed amounts are rounded and
    // formula columns of that row are refreshed.
    sheet.DataSet().SetValue(row, sheet.FieldByName(field)->Index(), value);
    sheet.RecalcRow(row);
}

} // namespace

class TestGzAccountable : public TEngineTestCase
{
    Q_OBJECT
public:
    // Gives Fixture to TEngineTestCase, which builds the data these tests read.
    TestGzAccountable() : TEngineTestCase(Fixture) {}

private slots:
    void openMonthComputesEverySheetRow()
    {
        TRecordingMessageHandler messages;
        TgzAccountableSet sheet(g_account);
        // Returns the number of rows read; all three employees of month 1 are shown.
        QCOMPARE(sheet.OpenMonth(2026, 11, false), 3);
        // 应发 = 基本工资 - 工资: 3000 - (-200) = 3200, 2000 - 100 = 1900, and 1000 - null = 1000 for the
        // third row.
        QCOMPARE(Cell(sheet, 0, "f5c").toDouble(), 3200.0);
        QCOMPARE(Cell(sheet, 1, "f5c").toDouble(), 1900.0);
        QCOMPARE(Cell(sheet, 2, "f5c").toDouble(), 1000.0);
        // 3000 / 0 gives a null 日薪 instead of an error; 2000 / 20 = 100 for the second row.
        QVERIFY(Cell(sheet, 0, "f6c").isNull());
        QCOMPARE(Cell(sheet, 1, "f6c").toDouble(), 100.0);
        QCOMPARE(Cell(sheet, 0, "f7c").toDouble(), 0.0); // a text holding SQL is only a value
        QCOMPARE(Cell(sheet, 1, "f7c").toDouble(), 1.0);
        // A zero divisor is named in the window's hint line, never in a box.
        QVERIFY(messages.Messages().isEmpty());
        // The notice names the item and each employee whose row hit a zero divisor.
        QVERIFY(sheet.ZeroDivisionNotice().contains(QStringLiteral("\"日薪\": 张伟")));
        // All three rows were computed on opening because none had stored values.
        QCOMPARE(sheet.RowsComputedAnew(), 3); // nothing computed is stored yet
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select count(*) from gz_month")).toInt(), 1);
        QVERIFY(StoredValueOrNoRow(QStringLiteral("select f5 from gz_accoutable1 where Id=1"))
                    .isNull()); // shown, not stored
        // Computed columns are read-only, while typed items and MonthPayment stay editable; the
        // stored f5 is hidden behind its computed twin f5c.
        QVERIFY(sheet.IsReadOnlyField(sheet.FieldByName(QStringLiteral("f5c"))));
        QVERIFY(!sheet.IsReadOnlyField(sheet.FieldByName(QStringLiteral("f2"))));
        QVERIFY(!sheet.IsReadOnlyField(sheet.FieldByName(QStringLiteral("MonthPayment"))));
        QVERIFY(!sheet.FieldByName(QStringLiteral("f5"))->Visible());

        // An edit recomputes its row.
        SetCell(sheet, 1, QStringLiteral("f2"), 2500.0);
        // 2500 - 100 = 2400 and 2500 / 20 = 125; row 0 keeps 3200, so RecalcRow touches only the
        // edited row.
        QCOMPARE(Cell(sheet, 1, "f5c").toDouble(), 2400.0);
        QCOMPARE(Cell(sheet, 1, "f6c").toDouble(), 125.0);
        QCOMPARE(Cell(sheet, 0, "f5c").toDouble(), 3200.0);
        // A zero divisor met while editing joins the notice; typed amounts keep to the fen.
        SetCell(sheet, 1, QStringLiteral("f4"), 0.0);
        // Days set to 0 gives a null 日薪, and 王芳 is appended to the notice after 张伟.
        QVERIFY(Cell(sheet, 1, "f6c").isNull());
        QVERIFY(messages.Messages().isEmpty());
        QVERIFY(sheet.ZeroDivisionNotice().contains(QStringLiteral("\"日薪\": 张伟、王芳")));
        SetCell(sheet, 1, QStringLiteral("f1"), 100.005);
        // 100.005 is rounded half up to two places when typed, giving 100.01.
        QCOMPARE(Cell(sheet, 1, "f1").toDouble(), 100.01);
        SetCell(sheet, 1, QStringLiteral("f4"), 3.0);
        // 2500 / 3 = 833.333… and rounds to 833.33.
        QCOMPARE(Cell(sheet, 1, "f6c").toDouble(), 833.33); // 2500 / 3, to the fen

        // A second sheet of the same set (another window) computes on its own.
        TgzAccountableSet second(g_account);
        QCOMPARE(second.OpenMonth(2026, 11, false), 3);
        // Row 2's base set to 1200 gives 应发 1200 in this sheet, while the second sheet, opened
        // earlier, still shows 1000.
        SetCell(sheet, 2, QStringLiteral("f2"), 1200.0);
        QCOMPARE(Cell(sheet, 2, "f5c").toDouble(), 1200.0);
        QCOMPARE(Cell(second, 2, "f5c").toDouble(), 1000.0);
    }

    void lockedMonthShowsStoredValues()
    {
        // A value the unlocked sheet would never compute, so seeing it proves the locked open
        // reads stored values instead of computing.
        AppDatabase().ExecSql(QStringLiteral("update gz_accoutable1 set f5=999 where Id=1"));
        TgzAccountableSet sheet(g_account);
        QCOMPARE(sheet.OpenMonth(2026, 11, true), 3);
        QCOMPARE(Cell(sheet, 0, "f5c").toDouble(), 999.0);
        // Rows 2 and 3 have nothing stored, so a locked month shows their formula columns empty.
        QVERIFY(Cell(sheet, 1, "f5c").isNull());
        QVERIFY(Cell(sheet, 1, "f7c").isNull());
    }

    void saveWritesChangedRowsAndTotals()
    {
        QFETCH_GLOBAL(QString, engine);
        TRecordingMessageHandler messages;
        TgzAccountableSet sheet(g_account);
        sheet.OpenMonth(2026, 11, false);
        // The first save stores what every row computes (nothing was stored).
        sheet.SaveSheet();
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select f5 from gz_accoutable1 where Id=3")).toDouble(), 1000.0);
        QCOMPARE(sheet.RowsComputedAnew(), 0);
        SetCell(sheet, 1, QStringLiteral("f2"), 2500.0);
        // MonthPayment is typed straight into the data set without RecalcRow; the save must still
        // carry it to gz_monthemp.
        sheet.DataSet().SetValue(1, sheet.FieldByName(QStringLiteral("MonthPayment"))->Index(), 2300.0);
        // Another workstation saves another row meanwhile.
        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        // Raising RowVer with the change makes it look like a real save by another workstation, so
        // this sheet's copy of row 3 is out of date but unedited.
        other.ExecSql(QStringLiteral("update gz_accoutable1 set f2=1500, f5=1500 where Id=3"));
        other.ExecSql(QStringLiteral("update gz_monthemp set RowVer=RowVer+1, MonthTotal=1500 where Id=3"));
        int progress = 0;
        // count is the number of rows the save writes, and position the one being written; only
        // row 2 changed here, so count stays 1.
        sheet.OnProgress = [&](int count, int position) {
            QCOMPARE(count, 1);
            progress = position;
        };
        sheet.SaveSheet();
        QCOMPARE(progress, 1);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select f2 from gz_accoutable1 where Id=2")).toDouble(), 2500.0);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select f5 from gz_accoutable1 where Id=2")).toDouble(), 2400.0);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select MonthTotal from gz_monthemp where Id=2")).toDouble(),
                 2400.0);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select MonthPayment from gz_monthemp where Id=2")).toDouble(),
                 2300.0);
        // Row 3 was not edited on this sheet, so its save leaves the other workstation's 1500 in
        // place rather than writing its own older values back.
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select f2 from gz_accoutable1 where Id=3")).toDouble(), 1500.0);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select f5 from gz_accoutable1 where Id=3")).toDouble(), 1500.0);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select MonthTotal from gz_monthemp where Id=1")).toDouble(),
                 3200.0);
        // 日薪 for 张伟 had a zero divisor and is stored as null.
        QVERIFY(StoredValueOrNoRow(QStringLiteral("select f6 from gz_accoutable1 where Id=1")).isNull());
        // After saving, the sheet rereads rows changed elsewhere and shows the other workstation's
        // 1500.
        QCOMPARE(Cell(sheet, 2, "f2").toDouble(), 1500.0); // shown again after the save
    }

    void failedSaveChangesNothing_data()
    {
        // longText: else the save is interrupted after its first row.
        AddColumnRows<bool>("longText", {{"interrupted", false}, {"text too long", true}});
    }
    void failedSaveChangesNothing()
    {
        QFETCH(bool, longText);
        TRecordingMessageHandler messages;
        const QString before = Month();
        TgzAccountableSet sheet(g_account);
        sheet.OpenMonth(2026, 11, false);
        SetCell(sheet, 0, QStringLiteral("f2"), 4000.0);
        SetCell(sheet, 1, QStringLiteral("f2"), 2500.0);
        if (longText) {
            // 51 copies of one character, one over the 50 that 备注 allows; the edit itself throws
            // with the length message.
            const QString text(51, QChar(0x8BF4));
            QCOMPARE(ErrorOf([&] { SetCell(sheet, 2, QStringLiteral("f3"), text); }),
                     QStringLiteral("备注 太长: 最多 50 个字符, 现有 51 个。"));
        }
        // When longText is false, the throw at position 2 interrupts the save after the first row
        // has been written.
        sheet.OnProgress = [](int, int position) {
            if (position == 2)
                throw TQmError(QStringLiteral("中断"));
        };
        try {
            // In the long-text case the save fails on the too-long value that the edit left in the
            // row, with the same message.
            sheet.SaveSheet();
            QFAIL("saved");
        } catch (const TQmError& e) {
            QCOMPARE(e.Message(),
                     longText ? QStringLiteral("备注 太长: 最多 50 个字符, 现有 51 个。") : QStringLiteral("中断"));
        }
        // The snapshot is unchanged, so the first row written before the interruption was rolled
        // back as well.
        QCOMPARE(Month(), before);
        // No transaction may stay open after the failure.
        QCOMPARE(AppDatabase().TransLevel(), 0);
    }

    // Another workstation locks the month, or changes a formula of the set (the sheet's
    // values would be computed with the old one), while the sheet is open: the save is
    // refused and nothing is stored.
    void saveRefusedAfterAChangeElsewhere_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // Locked=(1=1) writes a boolean true with the same text on each engine.
        QTest::newRow("month locked") << QStringLiteral("update gz_month set Locked=(1=1) where Id=1")
                                      << QStringLiteral("对不起, 2026年11月工资数据已锁定.");
        // Appending '*2' changes the stored formula text, which the save must notice, even though
        // the sheet still holds values computed with the old one.
        QTest::newRow("formula changed")
            << QStringLiteral("update gz_accountfields set FieldFormula=FieldFormula || '*2' where Id=5")
            << QStringLiteral("工资帐套的项目或公式已被修改, 请重新打开工资表, 按新的公式计算后再保存.");
    }
    void saveRefusedAfterAChangeElsewhere()
    {
        QFETCH_GLOBAL(QString, engine);
        QFETCH(QString, change);
        QFETCH(QString, message);
        TRecordingMessageHandler messages;
        // Taken before the edit so that it shows the save stored nothing from this sheet, not even
        // its other rows.
        const QString before = Month();
        TgzAccountableSet sheet(g_account);
        sheet.OpenMonth(2026, 11, false);
        SetCell(sheet, 1, QStringLiteral("f2"), 2500.0);
        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        other.ExecSql(change);
        QCOMPARE(ErrorOf([&] { sheet.SaveSheet(); }), message);
        QCOMPARE(Month(), before);
    }

    // Two workstations edit one employee-month: the second save is refused whole, shows what
    // the first stored except in its own typed cell, and then saves just that cell.
    void secondSaveOfARowIsRefused()
    {
        QFETCH_GLOBAL(QString, engine);
        TRecordingMessageHandler messages;
        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        TgzAccountableSet first(g_account);
        // The second sheet works through the other connection, so the two sheets act as separate
        // workstations.
        TgzAccountableSet second(g_account, &other);
        first.OpenMonth(2026, 11, false);
        // Stores every row once, so both sheets start from the same stored values and row
        // versions.
        first.SaveSheet(); // what the rows compute is stored
        second.OpenMonth(2026, 11, false);
        SetCell(first, 1, QStringLiteral("f2"), 4100.0);
        // Row 2 is now newer in the database than in the second sheet.
        first.SaveSheet();
        SetCell(second, 1, QStringLiteral("f4"), 22.0); // 天数 only
        // Row 3 has no conflict, yet it must not be saved while row 2 is refused.
        SetCell(second, 2, QStringLiteral("f4"), 11.0); // a row nobody else touched
        const QString before = Month();
        try {
            // The whole save is refused, including row 3, because row 2 was changed after this
            // sheet opened it.
            second.SaveSheet();
            QFAIL("saved over the other workstation's save");
        } catch (const TRecordConflict& conflict) {
            QVERIFY(conflict.Message().startsWith(QStringLiteral("该员工的工资已被其他用户修改: 王芳")));
            // One difference for 基本工资, changed by the first sheet, and one for 天数, typed in this
            // one.
            QCOMPARE(conflict.Differences().size(), 2); // 基本工资 stored elsewhere, 天数 typed here
            QCOMPARE(conflict.Differences()[0].stored, QStringLiteral("4100"));
        }
        QCOMPARE(Month(), before);
        // The refused sheet takes the stored 4100 but keeps its own typed 22 and row 3's 11; 4100
        // / 22 = 186.3636… gives 186.36.
        QCOMPARE(Cell(second, 1, "f2").toDouble(), 4100.0);
        QCOMPARE(Cell(second, 1, "f4").toDouble(), 22.0);
        QCOMPARE(Cell(second, 1, "f6c").toDouble(), 186.36); // 4100 / 22, to the fen
        QCOMPARE(Cell(second, 2, "f4").toDouble(), 11.0);
        // Having merged the stored row, the second save now succeeds and writes both rows.
        second.SaveSheet();
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select f2 from gz_accoutable1 where Id=2")).toDouble(), 4100.0);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select f4 from gz_accoutable1 where Id=2")).toDouble(), 22.0);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select f4 from gz_accoutable1 where Id=3")).toDouble(), 11.0);
        // Expects 3 after the three saves that wrote row 2.
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select RowVer from gz_monthemp where Id=2")).toInt(), 3);
        // The first window's next save of that row is refused in its turn.
        SetCell(first, 1, QStringLiteral("f1"), 1.0);
        // The first sheet still holds row 2's older version, so its next save of that row
        // conflicts.
        QVERIFY_THROWS_EXCEPTION(TRecordConflict, first.SaveSheet());
    }

    // The server ends the session while the sheet is open (its scratch table goes with it):
    // an edit, the save and the next month's reading work on the new session.
    void sheetWorksAfterALostConnection()
    {
        QFETCH_GLOBAL(QString, engine);
        // Ending another session by its process id uses PostgreSQL's own functions.
        if (engine != QLatin1String("postgresql"))
            QSKIP("a server session needs PostgreSQL");
        TRecordingMessageHandler messages;
        TgzAccountableSet sheet(g_account);
        sheet.OpenMonth(2026, 11, false);
        TDatabase admin;
        QVERIFY(admin.Connect(TTestDatabase::ConnectionString(QStringLiteral("postgresql"))));
        // Runs on the application's connection, so it reads the pid of the session the sheet uses.
        const int pid = StoredValueOrNoRow(QStringLiteral("select pg_backend_pid()")).toInt();
        admin.OpenQuery(QStringLiteral("select pg_terminate_backend(:p)"), {{QStringLiteral("p"), pid}}).next();
        // Waits up to 500 × 10 ms for the terminated session to leave pg_stat_activity before
        // using the sheet again.
        for (int i = 0; i < 500; ++i) {
            QSqlQuery q = admin.OpenQuery(QStringLiteral("select count(*) from pg_stat_activity where pid=:p"),
                                          {{QStringLiteral("p"), pid}});
            if (q.next() && q.value(0).toInt() == 0)
                break;
            QThread::msleep(10);
        }
        SetCell(sheet, 1, QStringLiteral("f2"), 2500.0);
        sheet.SaveSheet();
        // 2500 - 100 = 2400, stored through the new session.
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select f5 from gz_accoutable1 where Id=2")).toDouble(), 2400.0);
        // Reading the month again must also work once the old session is gone.
        QVERIFY(sheet.OpenMonth(2026, 11, false) > 0);
    }

    void addAndRemoveRows()
    {
        TRecordingMessageHandler messages;
        TDatabase& db = AppDatabase();
        db.ExecSql(QStringLiteral("insert into employee(Id, Name) values (4, :Name)"),
                   {{QStringLiteral("Name"), QStringLiteral("刘洋")}});
        // Employee 4 gets a duty department only in empjoin, and the REmpjoin passed below does
        // not carry one.
        db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code, DutyDeptId) values (4, 'A4', '0102')"));
        REmployee e;
        e.Id = 4;
        e.Name = QStringLiteral("刘洋");
        REmpjoin j;
        j.Code = QStringLiteral("A4");
        TgzAccountableSet sheet(g_account);
        sheet.OpenMonth(2026, 11, false);
        // Adds the gz_monthemp and sheet rows for employee 4 and makes the new row current, as
        // RecNo reads next.
        QVERIFY(sheet.AddEmployee(2026, 11, e, j));
        QCOMPARE(sheet.RecordCount(), 4);
        // The department stored with the month row is read from empjoin.
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select EmpDeptId from gz_monthemp where EmpId=4")).toString(),
                 QStringLiteral("0102"));
        const int row = sheet.DataSet().RecNo();
        QCOMPARE(Cell(sheet, row, "EmpName").toString(), QStringLiteral("刘洋"));
        SetCell(sheet, row, QStringLiteral("f2"), 500.0);
        // A new row starts with no 工资, so 应发 equals the typed base of 500.
        QCOMPARE(Cell(sheet, row, "f5c").toDouble(), 500.0);

        // Adding the same employee twice is refused with a message, not an exception, and nothing
        // is inserted.
        QVERIFY(!sheet.AddEmployee(2026, 11, e, j));
        QVERIFY(messages.Last().contains(QStringLiteral("该员工已存在,不允许重复添加")));
        // December does not exist, so adding to it is refused the same way.
        QVERIFY(!sheet.AddEmployee(2026, 12, e, j));
        QVERIFY(messages.Last().contains(QStringLiteral("该月工资已不存在, 不能添加")));
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select count(*) from gz_monthemp")).toInt(), 4);

        const int id = Cell(sheet, row, "Id").toInt();
        // Takes the gz_monthemp Id from the row and removes that row from the sheet and both
        // tables.
        QVERIFY(sheet.RemoveRow(id));
        QCOMPARE(sheet.RecordCount(), 3);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select count(*) from gz_monthemp")).toInt(), 3);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select count(*) from gz_accoutable1")).toInt(), 3);

        // Once the month is locked, both adding and removing throw the lock message, and neither
        // leaves a transaction open.
        db.ExecSql(QStringLiteral("update gz_month set Locked=:Locked"), {{QStringLiteral("Locked"), true}});
        const QString locked = QStringLiteral("对不起, 2026年11月工资数据已锁定.");
        QCOMPARE(ErrorOf([&] { sheet.RemoveRow(1); }), locked);
        QCOMPARE(ErrorOf([&] { sheet.AddEmployee(2026, 11, e, j); }), locked);
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select count(*) from gz_monthemp")).toInt(), 3);
        QCOMPARE(db.TransLevel(), 0);
    }

    // Each number item keeps its own places: computed and typed amounts are rounded to them
    // and shown with them (older items without places have the fen).
    void itemDecimalsRoundAndShow()
    {
        TRecordingMessageHandler messages;
        // 日薪 is given 0 places and 应发 has none set, so 应发 falls back to two places.
        AppDatabase().ExecSql(QStringLiteral("update gz_accountfields set Decimals=0 where FieldLabel='日薪'"));
        AppDatabase().ExecSql(QStringLiteral("update gz_accountfields set Decimals=null where FieldLabel='应发'"));
        TgzAccountableSet sheet(g_account);
        sheet.OpenMonth(2026, 11, false);
        SetCell(sheet, 1, QStringLiteral("f4"), 3.0);
        // 2000 / 3 = 666.67 at two places, but with 0 places it rounds to 667, and the field shows
        // it with no decimal part.
        QCOMPARE(Cell(sheet, 1, "f6c").toDouble(), 667.0); // 2000 / 3 = 666.67 -> 667
        const TField* daily = sheet.FieldByName(QStringLiteral("f6c"));
        QCOMPARE(daily->DisplayText(Cell(sheet, 1, "f6c")), QStringLiteral("667"));
        SetCell(sheet, 1, QStringLiteral("f2"), 1234567.125);
        // 基本工资 keeps two places: 1234567.125 rounds up to 1234567.13.
        QCOMPARE(Cell(sheet, 1, "f2").toDouble(), 1234567.13);
        const TField* gross = sheet.FieldByName(QStringLiteral("f5c"));
        // 1234567.13 - 100 = 1234467.13, shown with thousands separators and two places.
        QCOMPARE(gross->DisplayText(Cell(sheet, 1, "f5c")), QStringLiteral("1,234,467.13"));
    }

    // A month created by copying holds its formulas' values and gross pay at once: what
    // the summaries read is what the sheet shows.
    void copiedMonthStoresWhatItComputes()
    {
        TRecordingMessageHandler messages;
        // Joins every employee to this set so that the copied month gets a row for each of them.
        AppDatabase().ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) select %1, Id from employee")
                                  .arg(g_account.Id));
        // The copy stores computed values at once: 2000 - 100 = 1900 for 应发 and MonthTotal, and
        // 2000 / 20 = 100 for 日薪.
        TgzMonthSet::CreateMonth(2026, 12, true);
        const QString december =
            QStringLiteral(" from gz_accoutable1 d, gz_monthemp me, gz_month m where "
                           "d.MonthempId=me.Id and me.MonthId=m.Id and m.MonthX=12 and me.EmpId=2");
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select d.f5") + december).toDouble(),
                 1900.0); // 应发 = 基本工资-工资
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select d.f6") + december).toDouble(), 100.0); // 日薪
        QCOMPARE(StoredValueOrNoRow(QStringLiteral("select me.MonthTotal") + december).toDouble(), 1900.0);
        TgzAccountableSet sheet(g_account);
        sheet.OpenMonth(2026, 12, false);
        // Everything was stored by the copy, so opening the new month computes no row anew.
        QCOMPARE(sheet.RowsComputedAnew(), 0);
    }

    void historyShowsStoredValues()
    {
        // A value the formulas would not give, so seeing it proves history shows stored values.
        AppDatabase().ExecSql(QStringLiteral("update gz_accoutable1 set f5=777 where Id=2"));
        TgzAccountableSet sheet(g_account);
        // Employee 2 has one month row; with 0 all three rows of the month are returned.
        QCOMPARE(sheet.OpenHistory(2, QString()), 1);
        QCOMPARE(Cell(sheet, 0, "f5c").toDouble(), 777.0);
        QCOMPARE(Cell(sheet, 0, "EmpName").toString(), QStringLiteral("王芳"));
        QCOMPARE(sheet.OpenHistory(0, QString()), 3);
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestGzAccountable)
#include "tst_gzaccountable.moc"
