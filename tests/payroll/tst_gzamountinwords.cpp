/*
 * Tests TgzAmountInWords::Capitals, which writes an amount as a currency phrase in Chinese capital
 * numerals. The cases cover every unit, zeros inside and between groups, the wan and yi groups,
 * whole amounts ending in 整, and negatives. They also check rounding to the fen. Capitals must
 * throw TQmError for NaN, infinity and amounts of 1e16 or more.
 */
#include "data/TQmError.h"
#include "payroll/TgzAmountInWords.h"
#include "support/ColumnRows.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestGzAmountInWords : public QObject
{
    Q_OBJECT
private slots:
    void capitals_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("words");
        auto row = [](const char* name, double amount, const char* words) {
            QTest::newRow(name) << amount << QString::fromUtf8(words);
        };
        row("every unit", 12345.67, "人民币壹万贰仟叁佰肆拾伍元陆角柒分");
        row("whole yuan", 3000, "人民币叁仟元整");
        row("ten", 10, "人民币壹拾元整");
        // A zero run between groups is written once. The text ends in 整 when the fen digit is
        // zero, even if jiao is present.
        row("zero inside, jiao last", 10005.20, "人民币壹万零伍元贰角整");
        row("zero inside a group", 1409.50, "人民币壹仟肆佰零玖元伍角整");
        row("yi", 100000000, "人民币壹亿元整");
        row("wan, zero group start", 1000010, "人民币壹佰万零壹拾元整");
        row("yi and wan", 100010000, "人民币壹亿零壹万元整");
        row("wan yi", 1000000000000.0, "人民币壹万亿元整");
        row("zeros ending yuan", 107000.53, "人民币壹拾万柒仟元伍角叁分");
        row("zeros inside and ending a group", 100500, "人民币壹拾万零伍佰元整");
        row("empty wan group", 100007000, "人民币壹亿零柒仟元整");
        row("empty yi group", 1000000005000.0, "人民币壹万亿零伍仟元整");
        // A missing jiao between yuan and fen is written as a zero.
        row("no jiao", 325.04, "人民币叁佰贰拾伍元零肆分");
        row("jiao and fen only", 0.32, "人民币叁角贰分");
        row("fen only", 0.05, "人民币伍分");
        row("zero", 0, "人民币零元整");
        row("negative", -12.5, "人民币负壹拾贰元伍角整");
        row("half a fen up", 12.345, "人民币壹拾贰元叁角伍分");
        // 2.675 and 1.005 lie just below the half in binary, yet the expected text rounds them up,
        // so rounding must follow the decimal value rather than the raw double.
        row("binary below half", 2.675, "人民币贰元陆角捌分");
        row("rounds to a fen", 1.005, "人民币壹元零壹分");
        row("negative half away from zero", -0.005, "人民币负壹分");
        // -0.004 rounds to zero and loses its minus sign, while -0.005 rounds away from zero to
        // one fen.
        row("negative rounds to zero", -0.004, "人民币零元整");
    }
    void capitals()
    {
        QFETCH(double, amount);
        QFETCH(QString, words);
        QCOMPARE(TgzAmountInWords::Capitals(amount), words);
    }

    void refusesWhatCannotBeWritten_data()
    {
        AddColumnRows<double>(
            "amount",
            {{"nan", std::nan("")}, {"infinite", std::numeric_limits<double>::infinity()}, {"too large", 1e16}});
    }
    void refusesWhatCannotBeWritten()
    {
        QFETCH(double, amount);
        QVERIFY_THROWS_EXCEPTION(TQmError, TgzAmountInWords::Capitals(amount));
    }
};

QTEST_GUILESS_MAIN(TestGzAmountInWords)
#include "tst_gzamountinwords.moc"
