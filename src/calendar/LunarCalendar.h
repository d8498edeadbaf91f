#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The Chinese lunar calendar and the 24 solar terms for 1901-01-01 to 2050-12-31, read from packed tables
// (LunarTables.h). Outside that range there is no lunar date and no term; the date line then shows the
// Gregorian date alone.

// A date of the lunar calendar. `year` is the lunar year, named by the Gregorian year in which its first
// month began; `leap` marks a day of a leap month, which repeats the number of the month before it.
struct TLunarDate
{
    int year = 0;
    int month = 0; // 1..12
    int day = 0;   // 1..30
    bool leap = false;

    friend bool operator==(const TLunarDate&, const TLunarDate&) = default;
};

// True for the dates the tables describe: 1901-01-01 to 2050-12-31.
bool LunarTablesCover(const QDate& date);

// The lunar date of a covered date; nothing outside the tables.
std::optional<TLunarDate> LunarDateOf(const QDate& date);

// 1 to 24 when the date is the day of a solar term (1 小寒 and 2 大寒 in January ... 24 冬至 in December),
// else 0 (also outside the tables).
int SolarTermOf(const QDate& date);

// "小 寒" .. "冬 至" for 1..24: the two characters of the term with a space between them.
QString SolarTermName(int term);

// The traditional name of a Gregorian year: stem and branch, a space, the zodiac animal and "年"
// (2008 gives "戊子 鼠年"). It changes on 1 January, not at the lunar new year.
QString LunarYearName(int year);

// The name of the lunar year a date belongs to: until the lunar new year, the previous year's name.
// Outside the tables, the name of the date's Gregorian year; empty for an invalid date.
QString LunarYearNameOf(const QDate& date);

// The date's solar term ("立 春") when it is a term day, else its lunar month and day ("正月初一"; a leap
// month shows the number of the month it follows). Empty outside the tables.
QString LunarDayText(const QDate& date);
