#pragma once

#include <cstdint>

// The packed Chinese calendar for the Gregorian years 1901 to 2050, generated into LunarTables.cpp by
// scripts/lunar/gen_lunar_tables.sh. Only LunarCalendar.cpp reads them (and the tests, for the packing).
namespace LunarTables {

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2050;
constexpr int kYearCount = kLastYear - kFirstYear + 1;
constexpr int kLeapByteCount = (kYearCount + 1) / 2;

// Per Gregorian year y, the lunar year that begins in y: bit 15 - i set when its i-th month (in calendar
// order, a leap month right after the month it follows) has 30 days rather than 29.
extern const std::uint16_t kMonthLengths[kYearCount];
// The month that a leap month follows in the lunar year beginning in y, 0 for none; byte (y - 1901) / 2,
// high nibble for even y - 1901, low nibble for odd.
extern const std::uint8_t kLeapMonths[kLeapByteCount];
// Per Gregorian month m of year y, entry (y - 1901) * 12 + m - 1: the first solar term on day 15 minus the
// high nibble, the second on day 15 plus the low nibble.
extern const std::uint8_t kSolarTerms[kYearCount * 12];

} // namespace LunarTables
