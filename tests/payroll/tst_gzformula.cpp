/*
 * Tests how a pay item's formula, written with item labels, becomes an SQL expression for each
 * database engine and also a value computed in memory. A fixed list of five items and a one-row
 * sheet supply the labels and values. The table-driven tests check values on every engine, values
 * in memory, agreement of the two on 200 random formulas, the yearly income tax table, the
 * messages for refused formulas, renaming a label inside a formula, and which labels may be used.
 * The formula belongs to the item at the index passed to TgzFormula; that item and later ones are
 * refused as operands, though 本年累计 accepts the item itself.
 */
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "payroll/TgzAccountTable.h"
#include "payroll/TgzFormula.h"
#include "support/StoredValues.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <random>

namespace {

// Builds one item of set 1's table; the type defaults to a number and the formula to empty.
RgzAccountfield Item(int id, const char* label, int type = RgzAccountfield::Number, const char* formula = "")
{
    RgzAccountfield item;
    item.Id = id;
    item.FieldLabel = QString::fromUtf8(label);
    item.FieldType = type;
    item.FieldFormula = QString::fromUtf8(formula);
    item.TableName = TgzAccountTable::NameOf(1);
    return item;
}

// 工资 before 基本工资, so that the shorter label comes first; 结果 holds the formula under
// test and 后项 comes after it.
RgzAccountfields Items(const QString& formula)
{
    // Ids 1 to 5 become columns f1 to f5 in CreateSheet; index 3, which is 结果, is the item whose
    // formula is compiled.
    RgzAccountfields items{Item(1, "工资"), Item(2, "基本工资"), Item(3, "备注", RgzAccountfield::Text),
                           Item(4, "结果"), Item(5, "后项")};
    items[3].FieldFormula = formula;
    return items;
}

// One row: 工资 = -200, 基本工资 = 3000, 备注 a text that would be SQL if pasted.
void CreateSheet()
{
    TDatabase& db = AppDatabase();
    const QString table = TgzAccountTable::NameOf(1);
    // Columns follow the items' ids, so f1 is 工资, f2 基本工资 and f3 备注; the row leaves 结果 and 后项
    // empty.
    TgzAccountTable::Create(db, table);
    for (const RgzAccountfield& item : Items({}))
        TgzAccountTable::AddItemColumn(db, table, item.Id, item.FieldType);
    // gz_month gets exactly one row, so values() can tell whether any text ran as a delete.
    db.ExecSql(QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked) values (1, 2026, 11, :Locked)"),
               {{QStringLiteral("Locked"), false}});
    // The SQL-looking text goes in as a bound value and is stored as written.
    db.ExecSql(QStringLiteral("insert into %1(Id, MonthempId, f1, f2, f3) values (1, 1, :f1, :f2, :f3)").arg(table),
               {{QStringLiteral("f1"), -200.0},
                {QStringLiteral("f2"), 3000.0},
                {QStringLiteral("f3"), QStringLiteral("1);delete from gz_month;--")}});
}

QVariant Evaluate(const QString& formula)
{
    // Index 3 is 结果, so 工资, 基本工资 and 备注 may be used and 后项 may not.
    const TgzFormula f(AppDatabase().Dialect(), Items(formula), 3);
    // The compiled expression runs against the one-row table that CreateSheet built.
    return StoredValueOrNoRow(QStringLiteral("select %1 from %2").arg(f.Expression(), TgzAccountTable::NameOf(1)));
}

} // namespace

class TestGzFormula : public QObject
{
    Q_OBJECT
private slots:
    void values_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QVariant>("expected"); // null: the cell stays empty
        // Each case is repeated for every engine, and the row name is the engine plus the case.
        for (const QString& engine : TTestDatabase::Engines()) {
            auto row = [&](const char* name, const char* formula, QVariant expected) {
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QString::fromUtf8(name)))
                    << engine << QString::fromUtf8(formula) << expected;
            };
            // 工资 is part of 基本工资, so the longer label must be read whole: 3000 − (−200) = 3200.
            row("longer label beside a shorter one, negative value", "基本工资-工资", 3200.0);
            row("minus a bracketed negative", "基本工资-(-工资)", 2800.0);
            row("division is decimal", "基本工资/7", 3000.0 / 7);
            row("percent", "基本工资*10%", 300.0);
            row("bracketed percent", "基本工资*(10%)", 300.0);
            row("whole numbers divide as decimals", "1/3", 1.0 / 3);
            // Full-width ＋, × and ２ read as their ASCII forms: 3000 + (−200) × 2 = 2600.
            row("full-width operators and digits", "基本工资＋工资×２", 2600.0);
            row("function", "ROUND(基本工资/7, 2)", 428.57);
            // FLOOR(3000/7) = 428, CEILING(1/3) = 1 and ABS(−200) = 200, so the sum is 629.
            row("functions of every engine", "FLOOR(基本工资/7) + CEILING(1/3) + ABS(工资)", 629.0);
            row("case over a number", "case when 工资 < 0 then 0 else 工资 end", 0.0);
            row("text holding SQL is a value", "case when 备注='x' then 1 else 0 end", 0.0);
            row("text compared with its own value", "CASE WHEN 备注='1);delete from gz_month;--' THEN 1 ELSE 0 END",
                1.0);
            // 工资 + 200 is 0 in this row, so the division gives null instead of an error.
            row("division by zero leaves the cell empty", "基本工资/(工资+200)", QVariant());
        }
    }
    void values()
    {
        QFETCH(QString, engine);
        QFETCH(QString, formula);
        QFETCH(QVariant, expected);
        // Each data row starts from a fresh database for its engine.
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));
        CreateSheet();
        const QVariant value = Evaluate(formula);
        if (expected.isNull()) {
            QVERIFY2(value.isNull(), qPrintable(value.toString()));
        } else {
            QVERIFY2(qAbs(value.toDouble() - expected.toDouble()) < 1e-9, qPrintable(value.toString()));
        }
        // gz_month still has its one row, which shows that neither the stored text nor the formula
        // ran the delete.
        QSqlQuery months = AppDatabase().OpenQuery(QStringLiteral("select count(*) from gz_month"));
        QVERIFY(months.next());
        QCOMPARE(months.value(0).toInt(), 1);
    }

    // In memory: the same values as the engine gives (values above), a division by an item
    // that is 0 leaves the value empty and says so, and an empty item is NULL for IS NULL.
    void evaluatesInMemory_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QVariant>("expected"); // null: empty
        QTest::addColumn<bool>("zeroDivision");
        auto row = [&](const char* name, const char* formula, QVariant expected, bool zero = false) {
            QTest::newRow(name) << QString::fromUtf8(formula) << expected << zero;
        };
        row("arithmetic", "基本工资-(-工资)*2", 2600.0);
        row("percent and decimal division", "基本工资*10%/7", 300.0 / 7);
        row("division by a zero item", "基本工资/(工资+200)", QVariant(), true);
        row("empty text is null", "case when 备注 is null then 1 else 0 end", 1.0);
        row("empty number is null", "case when 结果前 is null then 1 else 0 end", 1.0);
        row("zero is not null", "case when 工资 is not null then 1 else 0 end", 1.0);
        row("empty number counts as 0", "结果前+1", 1.0);
        // ROUND(2.675, 2) gives 2.68 and ROUND(−0.125, 2) gives −0.13, both away from zero.
        row("rounding half away from zero", "ROUND(2.675, 2) + ROUND(-0.125, 2)", 2.68 - 0.13);
        row("max and min", "MAX(工资, 基本工资, 0) - MIN(工资, 1)", 3200.0);
        // 3000 × 20 = 60000 of yearly taxable income, taxed at 10 % less 2520, gives 3480.
        row("tax of a year's taxable income", "个税(基本工资*20)", 60000 * 0.1 - 2520);
        row("no tax below nothing", "个税(工资)", 0.0);
        // 本年累计 accepts 结果 even though 结果 as a plain operand is refused; the sum is expected to be
        // 0.
        row("year to date, the formula's own item too", "本年累计(基本工资) + 本年累计(结果)", 0.0);
    }
    void evaluatesInMemory()
    {
        QFETCH(QString, formula);
        QFETCH(QVariant, expected);
        QFETCH(bool, zeroDivision);
        RgzAccountfields items = Items(formula);
        // 结果前 goes in before 结果, which moves 结果 to index 4; 结果前 is an earlier number item that is
        // left empty.
        items.insert(3, Item(6, "结果前"));
        const TgzFormula f(*TSqlDialect::Create(TDbEngine::Sqlite), items, 4);
        // One value per item in order: 工资, 基本工资, 备注 as empty text, then 结果前, 结果 and 后项, all three
        // empty.
        const TgzValue row[] = {TgzValue::Of(-200.0), TgzValue::Of(3000.0), TgzValue::Of(QString()), {}, {}, {}};
        bool zero = false;
        // zero is set when a division by an item equal to 0 left the value empty.
        const TgzValue v = f.Evaluate(row, &zero);
        QCOMPARE(zero, zeroDivision);
        if (expected.isNull()) {
            QVERIFY(v.IsNull());
        } else {
            QCOMPARE(int(v.kind), int(TgzValue::Kind::Number));
            QVERIFY2(qAbs(v.number - expected.toDouble()) < 1e-9, qPrintable(QString::number(v.number)));
        }
    }

    // Random formulas over random values: memory and the engine agree to the fen.
    void memoryAgreesWithTheEngine_data() { TTestDatabase::AddEngineRows(); }
    void memoryAgreesWithTheEngine()
    {
        QFETCH(QString, engine);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));
        TDatabase& db = AppDatabase();
        // A fixed seed makes the 200 formulas and their values the same on every run.
        std::mt19937 random(20261213);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        const QStringList operands{QStringLiteral("工资"), QStringLiteral("基本工资"), QStringLiteral("3"),
                                   QStringLiteral("0.5"), QStringLiteral("12%")};
        const QStringList operators{QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/")};
        std::function<QString(int)> expression = [&](int depth) -> QString {
            // Depth 0 always gives a leaf; other depths give a leaf one time in three, which keeps
            // expressions small.
            if (depth == 0 || pick(3) == 0)
                return operands[pick(int(operands.size()))];
            switch (pick(4)) {
            case 0:
                return QStringLiteral("(%1 %2 %3)")
                    .arg(expression(depth - 1), operators[pick(4)], expression(depth - 1));
            case 1:
                return QStringLiteral("CASE WHEN %1 > %2 THEN %3 ELSE %4 END")
                    .arg(expression(depth - 1), expression(depth - 1), expression(depth - 1), expression(depth - 1));
            case 2:
                return QStringLiteral("ABS(%1)").arg(expression(depth - 1));
            // The form without brackets makes both sides apply operator precedence to the same
            // text.
            default:
                return QStringLiteral("%1 %2 %3").arg(expression(depth - 1), operators[pick(4)], expression(depth - 1));
            }
        };
        int compared = 0;
        for (int k = 0; k < 200; ++k) {
            // Whole cents divided by 100, so two-decimal formatting writes each value exactly: pay
            // runs from −500.00 to 9000.00 and base from −1.00 to 20000.00.
            const double pay = std::uniform_int_distribution<int>(-50000, 900000)(random) / 100.0;
            const double base = std::uniform_int_distribution<int>(-100, 2000000)(random) / 100.0;
            const TgzFormula f(db.Dialect(), Items(expression(3)), 3);
            // The subquery supplies columns f1 to f3, named as in the sheet table, so the
            // expression runs without creating a table.
            QSqlQuery q =
                db.OpenQuery(QStringLiteral("select %1 from (select %2 as f1, %3 as f2, '' as f3) t")
                                 .arg(f.Expression(), QString::number(pay, 'f', 2), QString::number(base, 'f', 2)));
            QVERIFY(q.next());
            // Five values for the five items; the empty text matches the '' given as f3.
            const TgzValue row[] = {TgzValue::Of(pay), TgzValue::Of(base), TgzValue::Of(QString()), {}, {}};
            const TgzValue mine = f.Evaluate(row);
            // When the engine gives null, as for a division by zero, memory must give null too;
            // such formulas are not counted.
            if (q.value(0).isNull()) {
                QVERIFY2(mine.IsNull(), qPrintable(f.Expression()));
                continue;
            }
            QVERIFY2(!mine.IsNull(), qPrintable(f.Expression()));
            const double theirs = q.value(0).toDouble();
            // Values agree when they round to the same fen within 0.011, or, for large magnitudes,
            // when they are within a relative 1e-9.
            QVERIFY2(qAbs(TgzFormula::Round(mine.number, 2) - TgzFormula::Round(theirs, 2)) < 0.011 ||
                         qAbs(mine.number - theirs) <= 1e-9 * qAbs(theirs),
                     qPrintable(QStringLiteral("%1: %2 against %3").arg(f.Expression()).arg(mine.number).arg(theirs)));
            ++compared;
        }
        // More than 100 of the 200 formulas must give a number, so the comparison cannot be mostly
        // skipped.
        QVERIFY(compared > 100);
    }

    // The annual table of the cumulative withholding: each bracket's rate less its deduction.
    void incomeTax_data()
    {
        QTest::addColumn<double>("taxable");
        QTest::addColumn<double>("tax");
        // A negative taxable income gives no tax.
        QTest::newRow("nothing") << -1000.0 << 0.0;
        // 36000 × 3 % = 1080 at the top of the lowest bracket.
        QTest::newRow("first bracket's top") << 36000.0 << 1080.0;
        QTest::newRow("second") << 100000.0 << 7480.0;
        // 200000 × 20 % − 16920 = 23080.
        QTest::newRow("third") << 200000.0 << 23080.0;
        QTest::newRow("top") << 1000000.0 << 268080.0;
    }
    void incomeTax()
    {
        QFETCH(double, taxable);
        QFETCH(double, tax);
        QCOMPARE(TgzFormula::IncomeTax(taxable), tax);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("message");
        auto row = [&](const char* name, const char* formula, const char* message) {
            QTest::newRow(name) << QString::fromUtf8(formula) << QString::fromUtf8(message);
        };
        row("statement break", "1);delete from gz_month;select (1", "公式中不允许出现\";\"");
        row("comment", "基本工资--工资", "公式中不允许出现\"--\"");
        row("bracketed name", "[f1]+1", "公式中不允许出现\"[\"");
        row("quoted name", "\"f1\"+1", "公式中不允许出现\"\"\"");
        row("select", "select 1", "不认识的名称\"select\"");
        row("table name", "gz_month", "不认识的名称\"gz_month\"");
        row("aggregate", "sum(基本工资)", "不认识的名称\"sum\"");
        row("column name", "f2*2", "不认识的名称\"f2\"");
        row("unknown label", "奖金+1", "不认识的名称\"奖金\"");
        // A known label followed by more characters is one unknown word, not 基本工资 followed by 2.
        row("longer unknown word", "基本工资2", "不认识的名称\"基本工资2\"");
        // 结果 is the item being computed.
        row("itself", "结果+1", "公式不能用到项目自身\"结果\"");
        row("later item", "后项+1", "计算顺序在后的项目\"后项\"");
        row("comparison outside case", "基本工资>1", "比较只能用在 CASE WHEN 的条件中");
        row("missing right bracket", "(基本工资+1", "公式中缺少右括号");
        row("extra right bracket", "基本工资+1)", "公式中多了右括号");
        row("case without end", "case when 工资>0 then 1", "CASE 缺少 END");
        row("text in arithmetic", "备注*2", "文字不能参加计算");
        row("number item giving text", "备注", "公式应得出数字");
        row("two values side by side", "基本工资 工资", "的位置不对");
        row("dangling operator", "基本工资*", "公式不完整");
        // A literal 0 divisor is refused when compiling, whereas an item that is 0 at run time
        // only leaves the cell empty.
        row("division by the number 0", "基本工资/0", "除数是 0");
        row("year to date of a text", "本年累计(备注)", "只能用于数字型项目");
    }
    void refusals()
    {
        QFETCH(QString, formula);
        QFETCH(QString, message);
        // Each formula must be refused with the same message under all three dialects, and the
        // refusal is thrown while TgzFormula is constructed.
        for (TDbEngine engine : {TDbEngine::Sqlite, TDbEngine::PostgreSql, TDbEngine::SqlServer}) {
            try {
                const TgzFormula f(*TSqlDialect::Create(engine), Items(formula), 3);
                // Reached only if construction succeeded; it fails the row and prints the
                // expression.
                QFAIL(qPrintable(f.Expression()));
            } catch (const TQmError& e) {
                QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
            }
        }
    }

    void renameIsTokenWise()
    {
        const QStringList labels{QStringLiteral("工资"), QStringLiteral("基本工资"), QStringLiteral("备注")};
        // Only whole 工资 tokens are renamed, so the 工资 inside 基本工资 is kept.
        QCOMPARE(TgzFormula::RenameLabel(QStringLiteral("基本工资-工资+ROUND(工资,2)"), labels, QStringLiteral("工资"),
                                         QStringLiteral("岗位工资")),
                 QStringLiteral("基本工资-岗位工资+ROUND(岗位工资,2)"));
        // 10% is a number, not a label, so only 基本工资 is reported.
        QCOMPARE(TgzFormula::UsedLabels(QStringLiteral("基本工资*10%"), labels),
                 QStringList{QStringLiteral("基本工资")});
    }

    void labels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("usable");
        QTest::newRow("chinese") << QStringLiteral("基本工资") << true;
        // Leading digits are allowed as long as the whole label is not a number.
        QTest::newRow("starting with digits") << QStringLiteral("13薪") << true;
        QTest::newRow("empty") << QStringLiteral("  ") << false;
        QTest::newRow("number") << QStringLiteral("100") << false;
        QTest::newRow("full-width number") << QStringLiteral("１００") << false;
        QTest::newRow("keyword") << QStringLiteral("end") << false;
        // Function names are refused whatever their case.
        QTest::newRow("function") << QStringLiteral("Round") << false;
        QTest::newRow("operator") << QStringLiteral("奖金-扣款") << false;
        QTest::newRow("blank inside") << QStringLiteral("奖 金") << false;
        QTest::newRow("quote") << QStringLiteral("奖金'") << false;
    }
    void labels()
    {
        QFETCH(QString, label);
        QFETCH(bool, usable);
        // An empty problem text means the label is usable.
        QCOMPARE(TgzFormula::LabelProblem(label, *TSqlDialect::Create(TDbEngine::Sqlite)).isEmpty(), usable);
    }
};

QTEST_GUILESS_MAIN(TestGzFormula)
#include "tst_gzformula.moc"
