/*
 * Checks the lunar calendar code against its packed tables: Gregorian dates map to a lunar year,
 * month, day and leap flag, to a solar-term number (0 when none) and to a day text that prefers
 * the term's name, and years map to a stem-branch and zodiac name. Data rows pin chosen dates,
 * including new moons and terms minutes from midnight and dates outside the tables.
 * wholeRangeIsConsistent walks every covered day and checks how each result relates to the day
 * before.
 */
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTables.h"
#include "support/ColumnRows.h"

#include <QTest>

namespace {

// "2009/5L/1" for a lunar date, "none" for no date: readable in failure messages.
QString Show(const std::optional<TLunarDate>& date)
{
    if (!date)
        return QStringLiteral("none");
    // The leap flag prints as L after the month, so a leap month and the ordinary one of the same
    // number differ in failure messages, as in 2009/5L/16.
    return QStringLiteral("%1/%2%3/%4").arg(date->year).arg(date->month).arg(date->leap ? "L" : "").arg(date->day);
}

// kLeapMonths packs two years into each byte: a year at an even index from kFirstYear sits in the
// high nibble, the next year in the low nibble; for index 9, byte 4 is read and its low four bits
// returned. Callers must pass a year within the tables, as the index is used as is.
int LeapNibble(int year)
{
    const int index = year - LunarTables::kFirstYear;
    const std::uint8_t byte = LunarTables::kLeapMonths[index / 2];
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

} // namespace

class TestLunar : public QObject
{
    Q_OBJECT
private slots:
    // Entries of the packed tables as published for four years.
    void sampleTableEntries_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("monthLengths");
        QTest::addColumn<int>("leapMonth");
        QTest::addColumn<int>("januaryTerms");
        QTest::addColumn<int>("decemberTerms");
        QTest::newRow("1901") << 1901 << 0x4AE0 << 0 << 0x96 << 0x77;
        QTest::newRow("2008") << 2008 << 0x92D0 << 0 << 0x96 << 0x86;
        QTest::newRow("2009") << 2009 << 0xC958 << 5 << 0xA5 << 0x87;
        QTest::newRow("2050") << 2050 << 0x55B0 << 3 << 0xA5 << 0x87;
    }
    void sampleTableEntries()
    {
        QFETCH(int, year);
        QFETCH(int, monthLengths);
        QFETCH(int, leapMonth);
        QFETCH(int, januaryTerms);
        QFETCH(int, decemberTerms);
        // The expected values are compared unchanged; kMonthLengths holds one entry per year and
        // kSolarTerms twelve per year, of which the first and last are checked.
        const int index = year - LunarTables::kFirstYear;
        QCOMPARE(int(LunarTables::kMonthLengths[index]), monthLengths);
        QCOMPARE(LeapNibble(year), leapMonth);
        QCOMPARE(int(LunarTables::kSolarTerms[index * 12]), januaryTerms);
        QCOMPARE(int(LunarTables::kSolarTerms[index * 12 + 11]), decemberTerms);
    }

    // Lunar month and day texts, including the days before the first lunar year of the tables.
    void dayText_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // 1901-01-19 is 廿九 and 1901-01-20 is 初一, so lunar 1900's eleventh month had 29 days;
        // counting on from 01-20, day 30 falls on 02-18, the eve of the 1901 new year tested
        // below.
        QTest::newRow("first covered day, lunar 1900 month 11") << QDate(1901, 1, 1) << QStringLiteral("十一月十一");
        QTest::newRow("last day of 1900 month 11") << QDate(1901, 1, 19) << QStringLiteral("十一月廿九");
        QTest::newRow("first day of 1900 month 12") << QDate(1901, 1, 20) << QStringLiteral("十二月初一");
        QTest::newRow("30th of 1900 month 12") << QDate(1901, 2, 18) << QStringLiteral("十二月三十");
        QTest::newRow("lunar new year 2008") << QDate(2008, 2, 7) << QStringLiteral("正月初一");
        // With 2008-02-07 as day 1, these rows hit each change of wording: 初十 at day 10, 十一 at 11,
        // 二十 at 20, 廿一 at 21 and 三十 at 30.
        QTest::newRow("day 10") << QDate(2008, 2, 16) << QStringLiteral("正月初十");
        QTest::newRow("day 11") << QDate(2008, 2, 17) << QStringLiteral("正月十一");
        QTest::newRow("day 15") << QDate(2008, 2, 21) << QStringLiteral("正月十五");
        QTest::newRow("day 19") << QDate(2008, 2, 25) << QStringLiteral("正月十九");
        QTest::newRow("day 20") << QDate(2008, 2, 26) << QStringLiteral("正月二十");
        QTest::newRow("day 21") << QDate(2008, 2, 27) << QStringLiteral("正月廿一");
        QTest::newRow("day 29") << QDate(2008, 3, 6) << QStringLiteral("正月廿九");
        QTest::newRow("day 30") << QDate(2008, 3, 7) << QStringLiteral("正月三十");
        QTest::newRow("month 2") << QDate(2024, 3, 11) << QStringLiteral("二月初二");
        QTest::newRow("month 3") << QDate(2024, 4, 11) << QStringLiteral("三月初三");
        QTest::newRow("month 4") << QDate(2024, 5, 15) << QStringLiteral("四月初八");
        QTest::newRow("month 5") << QDate(2008, 6, 8) << QStringLiteral("五月初五");
        QTest::newRow("month 6, total eclipse 2009") << QDate(2009, 7, 22) << QStringLiteral("六月初一");
        QTest::newRow("month 7") << QDate(2024, 8, 10) << QStringLiteral("七月初七");
        QTest::newRow("month 8") << QDate(2008, 9, 14) << QStringLiteral("八月十五");
        QTest::newRow("month 9") << QDate(2024, 10, 11) << QStringLiteral("九月初九");
        // Rows whose new moon falls minutes from midnight catch a month start placed on the
        // neighbouring day.
        QTest::newRow("month 10, new moon 2 min after midnight") << QDate(2018, 11, 8) << QStringLiteral("十月初一");
        QTest::newRow("month 11") << QDate(2024, 12, 1) << QStringLiteral("十一月初一");
        QTest::newRow("month 12") << QDate(2025, 1, 7) << QStringLiteral("十二月初八");
        // The last day the tables cover; 2051-01-01 appears among the dates outside them.
        QTest::newRow("last covered day") << QDate(2050, 12, 31) << QStringLiteral("十一月十八");
    }
    void dayText()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(LunarDayText(date), text);
    }

    // Lunar new years across the range (every one of them checked against published calendars). On a
    // new year that is also a solar-term day the term's name is shown.
    void lunarNewYear_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        const QString newYear = QStringLiteral("正月初一");
        // A new year on a term day shows the term's name, so these rows still test the date itself
        // through LunarDateOf while LunarDayText gives the term.
        QTest::newRow("1901 (雨水)") << QDate(1901, 2, 19) << QStringLiteral("雨 水");
        QTest::newRow("1905 (立春)") << QDate(1905, 2, 4) << QStringLiteral("立 春");
        QTest::newRow("1910") << QDate(1910, 2, 10) << newYear;
        QTest::newRow("1912") << QDate(1912, 2, 18) << newYear;
        QTest::newRow("1916") << QDate(1916, 2, 3) << newYear;
        QTest::newRow("1920 (雨水)") << QDate(1920, 2, 20) << QStringLiteral("雨 水");
        QTest::newRow("1929") << QDate(1929, 2, 10) << newYear;
        QTest::newRow("1933") << QDate(1933, 1, 26) << newYear;
        QTest::newRow("1938") << QDate(1938, 1, 31) << newYear;
        QTest::newRow("1949") << QDate(1949, 1, 29) << newYear;
        QTest::newRow("1950") << QDate(1950, 2, 17) << newYear;
        QTest::newRow("1954, new moon 5 min before midnight") << QDate(1954, 2, 3) << newYear;
        QTest::newRow("1959") << QDate(1959, 2, 8) << newYear;
        QTest::newRow("1962") << QDate(1962, 2, 5) << newYear;
        QTest::newRow("1966") << QDate(1966, 1, 21) << newYear;
        QTest::newRow("1970") << QDate(1970, 2, 6) << newYear;
        QTest::newRow("1976") << QDate(1976, 1, 31) << newYear;
        QTest::newRow("1980") << QDate(1980, 2, 16) << newYear;
        QTest::newRow("1985") << QDate(1985, 2, 20) << newYear;
        QTest::newRow("1990") << QDate(1990, 1, 27) << newYear;
        QTest::newRow("1996 (雨水)") << QDate(1996, 2, 19) << QStringLiteral("雨 水");
        QTest::newRow("1999") << QDate(1999, 2, 16) << newYear;
        QTest::newRow("2000") << QDate(2000, 2, 5) << newYear;
        QTest::newRow("2001") << QDate(2001, 1, 24) << newYear;
        QTest::newRow("2008") << QDate(2008, 2, 7) << newYear;
        QTest::newRow("2012") << QDate(2012, 1, 23) << newYear;
        QTest::newRow("2015 (雨水)") << QDate(2015, 2, 19) << QStringLiteral("雨 水");
        QTest::newRow("2019") << QDate(2019, 2, 5) << newYear;
        QTest::newRow("2020") << QDate(2020, 1, 25) << newYear;
        QTest::newRow("2022") << QDate(2022, 2, 1) << newYear;
        QTest::newRow("2024") << QDate(2024, 2, 10) << newYear;
        QTest::newRow("2025") << QDate(2025, 1, 29) << newYear;
        QTest::newRow("2027, new moon 4 min before midnight") << QDate(2027, 2, 6) << newYear;
        QTest::newRow("2030, new moon 7 min after midnight") << QDate(2030, 2, 3) << newYear;
        QTest::newRow("2033") << QDate(2033, 1, 31) << newYear;
        QTest::newRow("2038 (立春)") << QDate(2038, 2, 4) << QStringLiteral("立 春");
        QTest::newRow("2044") << QDate(2044, 1, 30) << newYear;
        QTest::newRow("2050") << QDate(2050, 1, 23) << newYear;
    }
    void lunarNewYear()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        // The lunar year is compared with the Gregorian year of the new year's day; Show on both
        // sides keeps a failing comparison readable.
        QCOMPARE(Show(LunarDateOf(date)), Show(TLunarDate{date.year(), 1, 1, false}));
        QCOMPARE(LunarDayText(date), text);
        // The day before must end month 12 of the previous lunar year on day 29 or 30, and its
        // text not being 正月初一 catches a text computed one day early.
        const std::optional<TLunarDate> eve = LunarDateOf(date.addDays(-1));
        QVERIFY(eve);
        QCOMPARE(eve->year, date.year() - 1);
        QCOMPARE(eve->month, 12);
        QVERIFY(eve->day == 29 || eve->day == 30);
        QVERIFY(LunarDayText(date.addDays(-1)) != QStringLiteral("正月初一"));
    }

    // Leap months: the first day of each, shown with the number of the month it follows.
    void leapMonth_data()
    {
        QTest::addColumn<QDate>("firstDay");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("text");
        QTest::newRow("1917 leap 2") << QDate(1917, 3, 23) << 2 << QStringLiteral("二月初一");
        QTest::newRow("1984 leap 10") << QDate(1984, 11, 23) << 10 << QStringLiteral("十月初一");
        QTest::newRow("1987 leap 6") << QDate(1987, 7, 26) << 6 << QStringLiteral("六月初一");
        QTest::newRow("2009 leap 5") << QDate(2009, 6, 23) << 5 << QStringLiteral("五月初一");
        QTest::newRow("2020 leap 4") << QDate(2020, 5, 23) << 4 << QStringLiteral("四月初一");
        QTest::newRow("2023 leap 2") << QDate(2023, 3, 22) << 2 << QStringLiteral("二月初一");
        QTest::newRow("2033 leap 11") << QDate(2033, 12, 22) << 11 << QStringLiteral("十一月初一");
        QTest::newRow("2050 leap 3") << QDate(2050, 4, 21) << 3 << QStringLiteral("三月初一");
    }
    void leapMonth()
    {
        QFETCH(QDate, firstDay);
        QFETCH(int, month);
        QFETCH(QString, text);
        // The first day of a leap month carries the leap flag and the number of the month before
        // it; LeapNibble then ties the computed date back to the table byte for that year.
        QCOMPARE(Show(LunarDateOf(firstDay)), Show(TLunarDate{firstDay.year(), month, 1, true}));
        QCOMPARE(LunarDayText(firstDay), text);
        // The day before still belongs to the ordinary month of that number.
        const std::optional<TLunarDate> before = LunarDateOf(firstDay.addDays(-1));
        QVERIFY(before);
        QCOMPARE(before->month, month);
        QVERIFY(!before->leap);
        QCOMPARE(LeapNibble(firstDay.year()), month);
    }

    // A date inside 2009's leap fifth month reads as a fifth-month date.
    void dateInLeapMonthShowsItsMonth()
    {
        const QDate date(2009, 7, 8); // 16th of the leap fifth month
        QCOMPARE(Show(LunarDateOf(date)), QStringLiteral("2009/5L/16"));
        QCOMPARE(LunarDayText(date), QStringLiteral("五月十六"));
        // LunarDayText drops the leap flag, so two dates a month apart in 2009 read alike.
        QCOMPARE(LunarDayText(QDate(2009, 6, 8)), QStringLiteral("五月十六")); // the ordinary fifth month
    }

    // Solar-term days across the range; the neighbouring days are no term.
    void solarTerm_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        // Term names are two characters with a space between; solarTerm uses that space to tell a
        // term text from a month and day.
        QTest::newRow("小寒 2008") << QDate(2008, 1, 6) << QStringLiteral("小 寒");
        QTest::newRow("大寒 2008") << QDate(2008, 1, 21) << QStringLiteral("大 寒");
        QTest::newRow("小寒 1901") << QDate(1901, 1, 6) << QStringLiteral("小 寒");
        QTest::newRow("大寒 1908") << QDate(1908, 1, 21) << QStringLiteral("大 寒");
        QTest::newRow("立春 1915") << QDate(1915, 2, 5) << QStringLiteral("立 春");
        QTest::newRow("雨水 1919") << QDate(1919, 2, 20) << QStringLiteral("雨 水");
        QTest::newRow("惊蛰 1926") << QDate(1926, 3, 6) << QStringLiteral("惊 蛰");
        QTest::newRow("春分 1933") << QDate(1933, 3, 21) << QStringLiteral("春 分");
        QTest::newRow("清明 1937") << QDate(1937, 4, 5) << QStringLiteral("清 明");
        QTest::newRow("谷雨 1944") << QDate(1944, 4, 20) << QStringLiteral("谷 雨");
        QTest::newRow("立夏 1951") << QDate(1951, 5, 6) << QStringLiteral("立 夏");
        QTest::newRow("小满 1955") << QDate(1955, 5, 22) << QStringLiteral("小 满");
        QTest::newRow("芒种 1962") << QDate(1962, 6, 6) << QStringLiteral("芒 种");
        QTest::newRow("夏至 1969") << QDate(1969, 6, 21) << QStringLiteral("夏 至");
        QTest::newRow("小暑 1973") << QDate(1973, 7, 7) << QStringLiteral("小 暑");
        QTest::newRow("大暑 1980") << QDate(1980, 7, 23) << QStringLiteral("大 暑");
        QTest::newRow("立秋 1987") << QDate(1987, 8, 8) << QStringLiteral("立 秋");
        QTest::newRow("处暑 1991") << QDate(1991, 8, 23) << QStringLiteral("处 暑");
        QTest::newRow("白露 1998") << QDate(1998, 9, 8) << QStringLiteral("白 露");
        QTest::newRow("秋分 2005") << QDate(2005, 9, 23) << QStringLiteral("秋 分");
        QTest::newRow("寒露 2009") << QDate(2009, 10, 8) << QStringLiteral("寒 露");
        QTest::newRow("霜降 2016") << QDate(2016, 10, 23) << QStringLiteral("霜 降");
        QTest::newRow("立冬 2023") << QDate(2023, 11, 8) << QStringLiteral("立 冬");
        QTest::newRow("小雪 2027") << QDate(2027, 11, 22) << QStringLiteral("小 雪");
        QTest::newRow("大雪 2034") << QDate(2034, 12, 7) << QStringLiteral("大 雪");
        QTest::newRow("冬至 2041") << QDate(2041, 12, 21) << QStringLiteral("冬 至");
        QTest::newRow("立春 2024") << QDate(2024, 2, 4) << QStringLiteral("立 春");
        QTest::newRow("春分 2024") << QDate(2024, 3, 20) << QStringLiteral("春 分");
        QTest::newRow("夏至 2024") << QDate(2024, 6, 21) << QStringLiteral("夏 至");
        QTest::newRow("冬至 2024") << QDate(2024, 12, 21) << QStringLiteral("冬 至");
        QTest::newRow("立秋 2008") << QDate(2008, 8, 7) << QStringLiteral("立 秋");
        // Terms within minutes of midnight, Beijing time.
        QTest::newRow("谷雨 1950, 23:59") << QDate(1950, 4, 20) << QStringLiteral("谷 雨");
        QTest::newRow("大暑 1984, 23:58") << QDate(1984, 7, 22) << QStringLiteral("大 暑");
        QTest::newRow("小满 2008, 00:01") << QDate(2008, 5, 21) << QStringLiteral("小 满");
        QTest::newRow("惊蛰 2014, 00:02") << QDate(2014, 3, 6) << QStringLiteral("惊 蛰");
        QTest::newRow("冬至 2021, 23:59") << QDate(2021, 12, 21) << QStringLiteral("冬 至");
        QTest::newRow("大雪 2050") << QDate(2050, 12, 7) << QStringLiteral("大 雪");
    }
    void solarTerm()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(LunarDayText(date), text);
        // SolarTermName turns the number from SolarTermOf into the same spaced text that
        // LunarDayText shows.
        QCOMPARE(SolarTermName(SolarTermOf(date)), text);
        // Each term occupies a single day: both neighbours give 0.
        QCOMPARE(SolarTermOf(date.addDays(-1)), 0);
        QCOMPARE(SolarTermOf(date.addDays(1)), 0);
        QVERIFY(!LunarDayText(date.addDays(1)).contains(QLatin1Char(' '))); // a month and a day, no term
    }

    void yearName_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("name");
        // Names run in a 60-year cycle from 甲子: 1984 starts one and 2043 (1984 + 59) ends it. The
        // rows for 2100 and year 1 lie outside the tables and still get names; year 1 is three
        // places before year 4, which starts a cycle since 1984 − 4 = 1980 = 33 × 60, giving 辛酉.
        QTest::newRow("2008") << 2008 << QStringLiteral("戊子 鼠年");
        QTest::newRow("2011") << 2011 << QStringLiteral("辛卯 兔年");
        QTest::newRow("1901") << 1901 << QStringLiteral("辛丑 牛年");
        QTest::newRow("1984, start of a cycle") << 1984 << QStringLiteral("甲子 鼠年");
        QTest::newRow("2043, end of a cycle") << 2043 << QStringLiteral("癸亥 猪年");
        QTest::newRow("2024") << 2024 << QStringLiteral("甲辰 龙年");
        QTest::newRow("2050") << 2050 << QStringLiteral("庚午 马年");
        QTest::newRow("outside the tables") << 2100 << QStringLiteral("庚申 猴年");
        QTest::newRow("before year 4") << 1 << QStringLiteral("辛酉 鸡年");
    }
    void yearName()
    {
        QFETCH(int, year);
        QFETCH(QString, name);
        QCOMPARE(LunarYearName(year), name);
    }

    // The lunar year of a date changes at the lunar new year, the plain year name on 1 January.
    void yearNameOfDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("name");
        // 2008-02-06 is still lunar 2007, named 丁亥, and 1901-01-01 is lunar 1900, named 庚子. Past
        // the tables the date's own year is named, 2051 as 辛未, and an invalid date gives an empty
        // string.
        QTest::newRow("lunar new year's eve 2008") << QDate(2008, 2, 6) << QStringLiteral("丁亥 猪年");
        QTest::newRow("lunar new year 2008") << QDate(2008, 2, 7) << QStringLiteral("戊子 鼠年");
        QTest::newRow("first covered day") << QDate(1901, 1, 1) << QStringLiteral("庚子 鼠年");
        QTest::newRow("after the tables") << QDate(2051, 1, 5) << QStringLiteral("辛未 羊年");
        QTest::newRow("invalid date") << QDate() << QString();
    }
    void yearNameOfDate()
    {
        QFETCH(QDate, date);
        QFETCH(QString, name);
        QCOMPARE(LunarYearNameOf(date), name);
    }

    void outsideTheTables_data()
    {
        // AddColumnRows adds one date column and a row for each named value.
        AddColumnRows<QDate>("date", {{"day before", QDate(1900, 12, 31)},
                                      {"day after", QDate(2051, 1, 1)},
                                      {"far past", QDate(1600, 6, 1)},
                                      {"far future", QDate(2200, 6, 1)},
                                      {"invalid", QDate()}});
    }
    void outsideTheTables()
    {
        QFETCH(QDate, date);
        // Each lookup gives its empty result: no lunar date, term 0 and an empty text.
        QVERIFY(!LunarTablesCover(date));
        QVERIFY(!LunarDateOf(date));
        QCOMPARE(SolarTermOf(date), 0);
        QCOMPARE(LunarDayText(date), QString());
    }

    // Every day of the range: lunar days count up by one, months have 29 or 30 days and follow each other
    // (a leap month repeats the number before it, at most once a year), years change at month 1 in late
    // January or February; each Gregorian month has exactly its two terms, in the halves of the month
    // and 14 to 17 days apart.
    void wholeRangeIsConsistent()
    {
        // Walks from 1 January of kFirstYear to 31 December of kLastYear, keeping the previous
        // lunar date to compare with the next one.
        QDate date(LunarTables::kFirstYear, 1, 1);
        const QDate last(LunarTables::kLastYear, 12, 31);
        QVERIFY(LunarTablesCover(date) && LunarTablesCover(last));
        // The check above returns from the test on failure, so the optional holds a value here.
        TLunarDate previous = *LunarDateOf(date);
        int leapMonthsThisYear = 0;
        std::vector<QDate> termDays;
        for (;;) {
            QVERIFY2(!LunarDayText(date).isEmpty(), qPrintable(date.toString(Qt::ISODate)));
            // Term numbers come two per Gregorian month: 2 × month − 1 before the 15th and 2 ×
            // month from it on. For 2008-01-06 that gives 1, 小寒; for 2024-12-21 it gives 24, 冬至.
            if (const int term = SolarTermOf(date)) {
                termDays.push_back(date);
                QCOMPARE(term, 2 * date.month() - (date.day() < 15 ? 1 : 0));
            }
            // On a month's last day exactly two terms must have been seen, 14 to 17 days apart;
            // the list is then cleared for the next month.
            if (date.day() == date.daysInMonth()) {
                QVERIFY2(termDays.size() == 2, qPrintable(date.toString(Qt::ISODate)));
                const qint64 gap = termDays[0].daysTo(termDays[1]);
                QVERIFY2(gap >= 14 && gap <= 17, qPrintable(date.toString(Qt::ISODate)));
                termDays.clear();
            }
            // The last day's own checks run before the loop stops, so December of kLastYear is
            // checked too.
            if (date == last)
                break;
            date = date.addDays(1);
            const std::optional<TLunarDate> lunar = LunarDateOf(date);
            QVERIFY(lunar);
            const QString where = date.toString(Qt::ISODate) + QLatin1Char(' ') + Show(lunar);
            // Within a month only the day advances; year, month and leap flag must match the
            // previous day.
            if (lunar->day != 1) {
                QVERIFY2(*lunar == (TLunarDate{previous.year, previous.month, previous.day + 1, previous.leap}),
                         qPrintable(where));
            } else {
                // A new month may start only after day 29 or 30.
                QVERIFY2(previous.day == 29 || previous.day == 30, qPrintable(where));
                if (lunar->leap) {
                    // A leap month repeats the previous month's number in the same year and never
                    // follows another leap month; the counter, reset at month 1, allows one per
                    // lunar year.
                    QVERIFY2(!previous.leap && lunar->month == previous.month && lunar->year == previous.year,
                             qPrintable(where));
                    QVERIFY2(++leapMonthsThisYear == 1, qPrintable(where));
                } else if (lunar->month == 1) {
                    QVERIFY2(previous.month == 12 && lunar->year == previous.year + 1, qPrintable(where));
                    // Lunar new year must fall between 21 January and 20 February of the same
                    // Gregorian year; 1966-01-21 and 1985-02-20 in lunarNewYear_data sit on the
                    // two ends.
                    QVERIFY2(lunar->year == date.year() && date >= QDate(date.year(), 1, 21) &&
                                 date <= QDate(date.year(), 2, 20),
                             qPrintable(where));
                    leapMonthsThisYear = 0;
                } else {
                    // Otherwise the number goes up by one; after a leap month this still holds
                    // because the leap month carries the number of the month before it.
                    QVERIFY2(lunar->month == previous.month + 1 && lunar->year == previous.year, qPrintable(where));
                }
            }
            previous = *lunar;
        }
    }
};

QTEST_GUILESS_MAIN(TestLunar)
#include "tst_lunar.moc"
