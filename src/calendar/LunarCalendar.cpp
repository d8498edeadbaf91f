#include "calendar/LunarCalendar.h"

#include "calendar/LunarTables.h"

using namespace LunarTables;

namespace {

const QDate kFirstDate(kFirstYear, 1, 1);
const QDate kLastDate(kLastYear, 12, 31);

// 1901-01-01 is day 11 of month 11 of lunar 1900 (29 days from 1900-12-22); month 12 runs from 1901-01-20 to
// 1901-02-18 (30 days); lunar 1901, the first year of the tables, begins on 1901-02-19.
constexpr int kDaysBeforeFirstNewYear = 49; // 1901-01-01 .. 1901-02-18
constexpr int kDaysInMonth11Of1900 = 19;    // 1901-01-01 .. 1901-01-19

int PositiveMod(int value, int divisor)
{
    return ((value % divisor) + divisor) % divisor;
}

// The month that the leap month of lunar year `year` follows, 0 when it has none.
int LeapMonth(int year)
{
    const int index = year - kFirstYear;
    const std::uint8_t byte = kLeapMonths[index / 2];
    return index % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

// 29 or 30: the length of month `month` of lunar year `year`, or of the leap month that follows it.
int MonthDays(int year, int month, bool leapMonth)
{
    const int leap = LeapMonth(year);
    int bit;
    if (leapMonth)
        bit = 15 - leap;
    else if (leap == 0 || month <= leap)
        bit = 16 - month;
    else
        bit = 15 - month;
    return (kMonthLengths[year - kFirstYear] >> bit) & 1 ? 30 : 29;
}

int YearDays(int year)
{
    const int leap = LeapMonth(year);
    int days = 0;
    for (int month = 1; month <= 12; ++month) {
        days += MonthDays(year, month, false);
        if (month == leap)
            days += MonthDays(year, month, true);
    }
    return days;
}

QString MonthText(int month)
{
    // 正月 for the first month, then plain numerals; "十一" and "十二" for the last two.
    static const QString numerals = QStringLiteral("正二三四五六七八九十");
    if (month == 11)
        return QStringLiteral("十一月");
    if (month == 12)
        return QStringLiteral("十二月");
    return numerals.at(month - 1) + QStringLiteral("月");
}

QString DayText(int day)
{
    static const QString prefixes = QStringLiteral("初十廿三");
    static const QString digits = QStringLiteral("一二三四五六七八九十");
    if (day == 20)
        return QStringLiteral("二十");
    if (day == 30)
        return QStringLiteral("三十");
    return QString(prefixes.at((day - 1) / 10)) + digits.at((day - 1) % 10);
}

} // namespace

bool LunarTablesCover(const QDate& date)
{
    return date.isValid() && date >= kFirstDate && date <= kLastDate;
}

std::optional<TLunarDate> LunarDateOf(const QDate& date)
{
    if (!LunarTablesCover(date))
        return std::nullopt;
    int n = static_cast<int>(kFirstDate.daysTo(date));
    if (n < kDaysBeforeFirstNewYear) {
        if (n < kDaysInMonth11Of1900)
            return TLunarDate{kFirstYear - 1, 11, n + 11, false};
        return TLunarDate{kFirstYear - 1, 12, n - kDaysInMonth11Of1900 + 1, false};
    }
    n -= kDaysBeforeFirstNewYear;
    int year = kFirstYear;
    while (n >= YearDays(year)) {
        n -= YearDays(year);
        ++year;
    }
    const int leap = LeapMonth(year);
    for (int month = 1; month <= 12; ++month) {
        if (n < MonthDays(year, month, false))
            return TLunarDate{year, month, n + 1, false};
        n -= MonthDays(year, month, false);
        if (month == leap) {
            if (n < MonthDays(year, month, true))
                return TLunarDate{year, month, n + 1, true};
            n -= MonthDays(year, month, true);
        }
    }
    return std::nullopt; // unreachable: the year's length bounds n
}

int SolarTermOf(const QDate& date)
{
    if (!LunarTablesCover(date))
        return 0;
    const int month = date.month();
    const std::uint8_t byte = kSolarTerms[(date.year() - kFirstYear) * 12 + month - 1];
    // The first term lies in days 1..14 and the second in 16..30 (the generator refuses anything else), so
    // the half of the month decides which nibble and which term.
    if (date.day() < 15)
        return date.day() == 15 - (byte >> 4) ? 2 * month - 1 : 0;
    return date.day() == 15 + (byte & 0x0F) ? 2 * month : 0;
}

QString SolarTermName(int term)
{
    static const char* const names[] = {"小 寒", "大 寒", "立 春", "雨 水", "惊 蛰", "春 分", "清 明", "谷 雨",
                                        "立 夏", "小 满", "芒 种", "夏 至", "小 暑", "大 暑", "立 秋", "处 暑",
                                        "白 露", "秋 分", "寒 露", "霜 降", "立 冬", "小 雪", "大 雪", "冬 至"};
    if (term < 1 || term > 24)
        return {};
    return QString::fromUtf8(names[term - 1]);
}

QString LunarYearName(int year)
{
    static const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
    static const QString branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
    static const QString animals = QStringLiteral("鼠牛虎兔龙蛇马羊猴鸡狗猪");
    const int branch = PositiveMod(year - 4, 12);
    return QString(stems.at(PositiveMod(year - 4, 10))) + branches.at(branch) + QLatin1Char(' ') + animals.at(branch) +
           QStringLiteral("年");
}

QString LunarYearNameOf(const QDate& date)
{
    if (!date.isValid())
        return {};
    const std::optional<TLunarDate> lunar = LunarDateOf(date);
    return LunarYearName(lunar ? lunar->year : date.year());
}

QString LunarDayText(const QDate& date)
{
    const std::optional<TLunarDate> lunar = LunarDateOf(date);
    if (!lunar)
        return {};
    if (const int term = SolarTermOf(date))
        return SolarTermName(term);
    return MonthText(lunar->month) + DayText(lunar->day);
}
