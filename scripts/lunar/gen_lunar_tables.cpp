// Writes src/calendar/LunarTables.cpp: the packed Chinese calendar for the Gregorian years 1901 to 2050.
//
//   gen_lunar_tables <output.cpp> [--dump]
//
// The calendar is computed from the Sun and the Moon by the rules of the Chinese calendar:
// - solar terms: the instants when the Sun's apparent longitude crosses a multiple of 15 degrees (VSOP87
//   Earth series as truncated in Meeus, "Astronomical Algorithms", ch. 25 and appendix III, with nutation,
//   aberration and the FK5 correction), found by bisection in Terrestrial Time;
// - new moons: Meeus ch. 49 with all periodic and planetary terms;
// - civil dates: UT from an approximation of Delta T, then Beijing time (UTC+8 from 1929; before that the
//   local mean time of the Beijing meridian, as the calendar of those years was computed);
// - a month begins on the day of a new moon, the month holding the winter solstice is month 11, and in a
//   year of 13 months between two such months the first month without a principal term is the leap month.
//
// Before writing anything the generator checks:
// - that every lunar year begins in January or February of its Gregorian year, and that lunar 1900 ends as
//   the fixed start of the program's reading assumes;
// - that no solar term is ambiguous in the packing (first term in days 1..14, second in 16..30);
// - that the packed tables, decoded by the same reading the program uses, give the computed lunar date of
//   every day from 1901-01-01 to 2050-12-31 and the computed term days of every month;
// - ICU's Chinese calendar ("zh@calendar=chinese"), month by month: ICU's lower-precision astronomy may
//   begin a month a day apart, or place a leap month one month apart, only where a new moon or a principal
//   term lies within minutes of midnight; each such case is reported, anything else is an error;
// - the published sample entries (1901, 2008, 2009, 2050).
// Any failure ends the program with a message and a non-zero status; no output file is written then.
// --dump prints every lunar new year, leap month and term instant (for building test tables by hand).

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2050;
constexpr int kYearCount = kLastYear - kFirstYear + 1;
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kJ2000 = 2451545.0;

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "gen_lunar_tables: FAILED: %s\n", message.c_str());
    std::exit(1);
}

// ---- Civil dates as Julian day numbers (the day that begins at midnight of the date) ----

struct CivilDate
{
    int year;
    int month;
    int day;
};

long DayNumber(int y, int m, int d)
{
    const int a = (14 - m) / 12;
    const long yy = y + 4800 - a;
    const int mm = m + 12 * a - 3;
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

CivilDate FromDayNumber(long jdn)
{
    const long a = jdn + 32044;
    const long b = (4 * a + 3) / 146097;
    const long c = a - 146097 * b / 4;
    const long d = (4 * c + 3) / 1461;
    const long e = c - 1461 * d / 4;
    const long m = (5 * e + 2) / 153;
    CivilDate out;
    out.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    out.month = static_cast<int>(m + 3 - 12 * (m / 10));
    out.year = static_cast<int>(100 * b + d - 4800 + m / 10);
    return out;
}

std::string Text(const CivilDate& date)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::string Text(long jdn)
{
    return Text(FromDayNumber(jdn));
}

// ---- Time scales ----

// Delta T = TT - UT in seconds (polynomials of Espenak and Meeus, good to a few seconds in 1901..2050).
double DeltaTSeconds(double year)
{
    if (year < 1920) {
        const double t = year - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (year < 1941) {
        const double t = year - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (year < 1961) {
        const double t = year - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (year < 1986) {
        const double t = year - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (year < 2005) {
        const double t = year - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t +
               0.00002373599 * t * t * t * t * t;
    }
    if (year < 2050) {
        const double t = year - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (year - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - year);
}

double DecimalYear(double jd)
{
    return 2000.0 + (jd - kJ2000) / 365.25;
}

// The calendar's civil time: from 1929 China's standard time (UTC+8, the meridian of 120 degrees east);
// before that the local mean time of the Beijing meridian (116 degrees 25 minutes east, UTC+7:45:40), by
// which the calendar of those years was computed.
constexpr int kStandardTimeFromYear = 1929;

double CivilOffsetDays(double jdUt)
{
    static const double standardFrom = static_cast<double>(DayNumber(kStandardTimeFromYear, 1, 1)) - 0.5 - 8.0 / 24.0;
    return jdUt < standardFrom ? (116.0 + 25.0 / 60.0) / 360.0 : 8.0 / 24.0;
}

// Local civil time of an instant in Terrestrial Time, as a Julian date whose integer part (after adding 0.5)
// is the day number.
double CivilJd(double jde)
{
    const double ut = jde - DeltaTSeconds(DecimalYear(jde)) / 86400.0;
    return ut + CivilOffsetDays(ut);
}

// The civil day of an instant, and how far the instant lies from the nearer midnight, in minutes.
long CivilDay(double jde, double* minutesFromMidnight = nullptr)
{
    const double local = CivilJd(jde) + 0.5;
    const double day = std::floor(local);
    if (minutesFromMidnight) {
        const double fraction = local - day;
        *minutesFromMidnight = std::min(fraction, 1.0 - fraction) * 1440.0;
    }
    return static_cast<long>(day);
}

std::string CivilTimeText(double jde)
{
    const double local = CivilJd(jde) + 0.5;
    const long day = static_cast<long>(std::floor(local));
    const long seconds = std::lround((local - std::floor(local)) * 86400.0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return Text(day) + buffer;
}

// ---- The Sun's apparent geocentric longitude ----

struct Term
{
    double a;
    double b;
    double c;
};

// Earth's heliocentric longitude, VSOP87 truncated as in Meeus appendix III (units 1e-8 rad).
const std::vector<Term> kL0 = {{175347046, 0, 0},           {3341656, 4.6692568, 6283.07585},
                               {34894, 4.6261, 12566.1517}, {3497, 2.7441, 5753.3849},
                               {3418, 2.8289, 3.5231},      {3136, 3.6277, 77713.7715},
                               {2676, 4.4181, 7860.4194},   {2343, 6.1352, 3930.2097},
                               {1324, 0.7425, 11506.7698},  {1273, 2.0371, 529.691},
                               {1199, 1.1096, 1577.3435},   {990, 5.233, 5884.927},
                               {902, 2.045, 26.298},        {857, 3.508, 398.149},
                               {780, 1.179, 5223.694},      {753, 2.533, 5507.553},
                               {505, 4.583, 18849.228},     {492, 4.205, 775.523},
                               {357, 2.92, 0.067},          {317, 5.849, 11790.629},
                               {284, 1.899, 796.298},       {271, 0.315, 10977.079},
                               {243, 0.345, 5486.778},      {206, 4.806, 2544.314},
                               {205, 1.869, 5573.143},      {202, 2.458, 6069.777},
                               {156, 0.833, 213.299},       {132, 3.411, 2942.463},
                               {126, 1.083, 20.775},        {115, 0.645, 0.98},
                               {103, 0.636, 4694.003},      {102, 0.976, 15720.839},
                               {102, 4.267, 7.114},         {99, 6.21, 2146.17},
                               {98, 0.68, 155.42},          {86, 5.98, 161000.69},
                               {85, 1.3, 6275.96},          {85, 3.67, 71430.7},
                               {80, 1.81, 17260.15},        {79, 3.04, 12036.46},
                               {75, 1.76, 5088.63},         {74, 3.5, 3154.69},
                               {74, 4.68, 801.82},          {70, 0.83, 9437.76},
                               {62, 3.98, 8827.39},         {61, 1.82, 7084.9},
                               {57, 2.78, 6286.6},          {56, 4.39, 14143.5},
                               {56, 3.47, 6279.55},         {52, 0.19, 12139.55},
                               {52, 1.33, 1748.02},         {51, 0.28, 5856.48},
                               {49, 0.49, 1194.45},         {41, 5.37, 8429.24},
                               {41, 2.4, 19651.05},         {39, 6.17, 10447.39},
                               {37, 6.04, 10213.29},        {37, 2.57, 1059.38},
                               {36, 1.71, 2352.87},         {36, 1.78, 6812.77},
                               {33, 0.59, 17789.85},        {30, 0.44, 83996.85},
                               {30, 2.74, 1349.87},         {25, 3.16, 4690.48}};
const std::vector<Term> kL1 = {{628331966747, 0, 0},       {206059, 2.678235, 6283.07585},
                               {4303, 2.6351, 12566.1517}, {425, 1.59, 3.523},
                               {119, 5.796, 26.298},       {109, 2.966, 1577.344},
                               {93, 2.59, 18849.23},       {72, 1.14, 529.69},
                               {68, 1.87, 398.15},         {67, 4.41, 5507.55},
                               {59, 2.89, 5223.69},        {56, 2.17, 155.42},
                               {45, 0.4, 796.3},           {36, 0.47, 775.52},
                               {29, 2.65, 7.11},           {21, 5.34, 0.98},
                               {19, 1.85, 5486.78},        {19, 4.97, 213.3},
                               {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
                               {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
                               {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
                               {12, 5.27, 1194.45},        {12, 2.08, 4694.0},
                               {11, 0.77, 553.57},         {10, 1.3, 6286.6},
                               {10, 4.24, 1349.87},        {9, 2.7, 242.73},
                               {9, 5.64, 951.72},          {8, 5.3, 2352.87},
                               {6, 2.65, 9437.76},         {6, 4.67, 4690.48}};
const std::vector<Term> kL2 = {
    {52919, 0, 0},      {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},   {16, 5.19, 26.3},
    {16, 3.68, 155.42}, {10, 0.76, 18849.23},      {9, 2.06, 77713.77},     {7, 0.83, 775.52},  {5, 4.66, 1577.34},
    {4, 1.03, 7.11},    {4, 3.44, 5573.14},        {3, 5.14, 796.3},        {3, 6.05, 5507.55}, {3, 1.19, 242.73},
    {3, 6.12, 529.69},  {3, 0.31, 398.15},         {3, 2.28, 553.57},       {2, 4.38, 5223.69}, {2, 3.75, 0.98}};
const std::vector<Term> kL3 = {{289, 5.844, 6283.076}, {35, 0, 0},         {17, 5.49, 12566.15}, {3, 5.2, 155.42},
                               {1, 4.72, 3.52},        {1, 5.3, 18849.23}, {1, 5.97, 242.73}};
const std::vector<Term> kL4 = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
const std::vector<Term> kL5 = {{1, 3.14, 0}};
// Earth-Sun distance (units 1e-8 AU); only the aberration uses it, so the larger terms suffice.
const std::vector<Term> kR0 = {
    {100013989, 0, 0},          {1670700, 3.0984635, 6283.07585}, {13956, 3.05525, 12566.1517},
    {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849},        {1576, 2.8469, 7860.4194}};
const std::vector<Term> kR1 = {{103019, 1.10749, 6283.07585}, {1721, 1.0644, 12566.1517}, {702, 3.142, 0}};
const std::vector<Term> kR2 = {{4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}};

double Series(const std::vector<Term>& terms, double tau)
{
    double sum = 0;
    for (const Term& t : terms)
        sum += t.a * std::cos(t.b + t.c * tau);
    return sum;
}

// Nutation in longitude (IAU 1980, the terms above 0.0005"), in degrees. Columns: multiples of D, M, M',
// F, Omega; then the coefficient of sin and its rate per century, in 0.0001".
struct NutationTerm
{
    int d, m, mp, f, om;
    double s0, s1;
};
const NutationTerm kNutation[] = {{0, 0, 0, 0, 1, -171996, -174.2},
                                  {-2, 0, 0, 2, 2, -13187, -1.6},
                                  {0, 0, 0, 2, 2, -2274, -0.2},
                                  {0, 0, 0, 0, 2, 2062, 0.2},
                                  {0, 1, 0, 0, 0, 1426, -3.4},
                                  {0, 0, 1, 0, 0, 712, 0.1},
                                  {-2, 1, 0, 2, 2, -517, 1.2},
                                  {0, 0, 0, 2, 1, -386, -0.4},
                                  {0, 0, 1, 2, 2, -301, 0},
                                  {-2, -1, 0, 2, 2, 217, -0.5},
                                  {-2, 0, 1, 0, 0, -158, 0},
                                  {-2, 0, 0, 2, 1, 129, 0.1},
                                  {0, 0, -1, 2, 2, 123, 0},
                                  {2, 0, 0, 0, 0, 63, 0},
                                  {0, 0, 1, 0, 1, 63, 0.1},
                                  {2, 0, -1, 2, 2, -59, 0},
                                  {0, 0, -1, 0, 1, -58, -0.1},
                                  {0, 0, 1, 2, 1, -51, 0},
                                  {-2, 0, 2, 0, 0, 48, 0},
                                  {0, 0, -2, 2, 1, 46, 0},
                                  {2, 0, 0, 2, 2, -38, 0},
                                  {0, 0, 2, 2, 2, -31, 0},
                                  {0, 0, 2, 0, 0, 29, 0},
                                  {-2, 0, 1, 2, 2, 29, 0},
                                  {0, 0, 0, 2, 0, 26, 0},
                                  {-2, 0, 0, 2, 0, -22, 0},
                                  {0, 0, -1, 2, 1, 21, 0},
                                  {0, 2, 0, 0, 0, 17, -0.1},
                                  {2, 0, -1, 0, 1, 16, 0},
                                  {-2, 2, 0, 2, 2, -16, 0.1},
                                  {0, 1, 0, 0, 1, -15, 0},
                                  {-2, 0, 1, 0, 1, -13, 0},
                                  {0, -1, 0, 0, 1, -12, 0},
                                  {0, 0, 2, -2, 0, 11, 0},
                                  {2, 0, -1, 2, 1, -10, 0},
                                  {2, 0, 1, 2, 2, -8, 0},
                                  {0, 1, 0, 2, 2, 7, 0},
                                  {-2, 1, 1, 0, 0, -7, 0},
                                  {0, -1, 0, 2, 2, -7, 0},
                                  {2, 0, 0, 2, 1, -7, 0},
                                  {2, 0, 1, 0, 0, 6, 0},
                                  {-2, 0, 2, 2, 2, 6, 0},
                                  {-2, 0, 1, 2, 1, 6, 0},
                                  {2, 0, -2, 0, 1, -6, 0},
                                  {2, 0, 0, 0, 1, -6, 0},
                                  {0, -1, 1, 0, 0, 5, 0}};

double NutationInLongitude(double t)
{
    const double d = 297.85036 + 445267.111480 * t - 0.0019142 * t * t + t * t * t / 189474;
    const double m = 357.52772 + 35999.050340 * t - 0.0001603 * t * t - t * t * t / 300000;
    const double mp = 134.96298 + 477198.867398 * t + 0.0086972 * t * t + t * t * t / 56250;
    const double f = 93.27191 + 483202.017538 * t - 0.0036825 * t * t + t * t * t / 327270;
    const double om = 125.04452 - 1934.136261 * t + 0.0020708 * t * t + t * t * t / 450000;
    double sum = 0;
    for (const NutationTerm& n : kNutation) {
        const double arg = (n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om) * kDeg;
        sum += (n.s0 + n.s1 * t) * std::sin(arg);
    }
    return sum * 0.0001 / 3600.0;
}

double Normalized(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

// Apparent longitude of the Sun in degrees at an instant in Terrestrial Time (Julian Ephemeris Day).
double SunApparentLongitude(double jde)
{
    const double tau = (jde - kJ2000) / 365250.0;
    const double l = (Series(kL0, tau) +
                      tau * (Series(kL1, tau) +
                             tau * (Series(kL2, tau) +
                                    tau * (Series(kL3, tau) + tau * (Series(kL4, tau) + tau * Series(kL5, tau)))))) /
                     1e8;
    const double r = (Series(kR0, tau) + tau * (Series(kR1, tau) + tau * Series(kR2, tau))) / 1e8;
    const double geometric = l / kDeg + 180.0 - 0.09033 / 3600.0;
    const double aberration = -20.4898 / 3600.0 / r;
    return Normalized(geometric + NutationInLongitude(tau * 10.0) + aberration);
}

// The instant (TT) when the apparent longitude reaches `target` degrees, searched within 10 days of `guess`
// (the Sun moves about one degree a day, so the bracket holds exactly one crossing).
double SolarLongitudeCrossing(double target, double guess)
{
    auto offset = [target](double jde) {
        const double delta = std::fmod(SunApparentLongitude(jde) - target + 540.0, 360.0) - 180.0;
        return delta;
    };
    double lo = guess - 10.0;
    double hi = guess + 10.0;
    if (offset(lo) >= 0 || offset(hi) <= 0)
        Fail("no solar longitude crossing of " + std::to_string(target) + " near JD " + std::to_string(guess));
    while (hi - lo > 1e-7) { // about 0.01 s
        const double mid = (lo + hi) / 2;
        (offset(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// ---- New moons (Meeus ch. 49), for checking ICU's months ----

double NewMoon(int k)
{
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    const double m = (2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3) * kDeg;
    const double mp = (201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4) * kDeg;
    const double f = (160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4) * kDeg;
    const double om = (124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3) * kDeg;
    jde += -0.40720 * std::sin(mp) + 0.17241 * e * std::sin(m) + 0.01608 * std::sin(2 * mp) +
           0.01039 * std::sin(2 * f) + 0.00739 * e * std::sin(mp - m) - 0.00514 * e * std::sin(mp + m) +
           0.00208 * e * e * std::sin(2 * m) - 0.00111 * std::sin(mp - 2 * f) - 0.00057 * std::sin(mp + 2 * f) +
           0.00056 * e * std::sin(2 * mp + m) - 0.00042 * std::sin(3 * mp) + 0.00042 * e * std::sin(m + 2 * f) +
           0.00038 * e * std::sin(m - 2 * f) - 0.00024 * e * std::sin(2 * mp - m) - 0.00017 * std::sin(om) -
           0.00007 * std::sin(mp + 2 * m) + 0.00004 * std::sin(2 * mp - 2 * f) + 0.00004 * std::sin(3 * m) +
           0.00003 * std::sin(mp + m - 2 * f) + 0.00003 * std::sin(2 * mp + 2 * f) -
           0.00003 * std::sin(mp + m + 2 * f) + 0.00003 * std::sin(mp - m + 2 * f) -
           0.00002 * std::sin(mp - m - 2 * f) - 0.00002 * std::sin(3 * mp + m) + 0.00002 * std::sin(4 * mp);
    const double planetary[14][3] = {
        {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
        {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
        {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
        {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
        {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023}};
    for (int i = 0; i < 14; ++i) {
        double arg = planetary[i][0] + planetary[i][1] * k;
        if (i == 0)
            arg -= 0.009173 * t2;
        jde += planetary[i][2] * std::sin(arg * kDeg);
    }
    return jde;
}

// ---- ICU's Chinese calendar, one Gregorian day at a time ----

struct LunarDay
{
    int extendedYear;
    int month; // 1..12
    bool leap;
    int day;
};

class IcuChinese
{
public:
    IcuChinese()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_calendar.reset(icu::Calendar::createInstance(icu::TimeZone::createTimeZone("UTC"),
                                                       icu::Locale("zh@calendar=chinese"), status));
        if (U_FAILURE(status) || !m_calendar)
            Fail(std::string("ICU Chinese calendar not available: ") + u_errorName(status));
        if (std::string(m_calendar->getType()) != "chinese")
            Fail(std::string("ICU gave a calendar of type ") + m_calendar->getType());
    }

    LunarDay At(long jdn)
    {
        UErrorCode status = U_ZERO_ERROR;
        // Noon UTC of the day; the calendar's zone is UTC, so its fields describe exactly that civil day.
        m_calendar->setTime((static_cast<double>(jdn) - 2440588.0) * 86400000.0 + 43200000.0, status);
        LunarDay out;
        out.extendedYear = m_calendar->get(UCAL_EXTENDED_YEAR, status);
        out.month = m_calendar->get(UCAL_MONTH, status) + 1;
        out.leap = m_calendar->get(UCAL_IS_LEAP_MONTH, status) != 0;
        out.day = m_calendar->get(UCAL_DATE, status);
        if (U_FAILURE(status))
            Fail(std::string("ICU failed on ") + Text(jdn) + ": " + u_errorName(status));
        return out;
    }

private:
    std::unique_ptr<icu::Calendar> m_calendar;
};

// ---- The tables ----

struct LunarYear
{
    long newYearDay = 0;
    int leapMonth = 0;
    std::vector<int> lengths; // in calendar order, the leap month after the month it follows
};

struct Tables
{
    std::array<std::uint16_t, kYearCount> monthWords{};
    std::array<std::uint8_t, (kYearCount + 1) / 2> leapBytes{};
    std::array<std::uint8_t, kYearCount * 12> termBytes{};
};

int LeapOf(const Tables& t, int year)
{
    const int i = year - kFirstYear;
    const std::uint8_t byte = t.leapBytes[i / 2];
    return i % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

int MonthLengthOf(const Tables& t, int year, int month, bool leapMonth)
{
    const int leap = LeapOf(t, year);
    const int bit = leapMonth ? 15 - leap : (leap == 0 || month <= leap) ? 16 - month : 15 - month;
    return (t.monthWords[year - kFirstYear] >> bit) & 1 ? 30 : 29;
}

// The lunar date of a day as the program reads the tables (kept in step with src/calendar/LunarCalendar.cpp).
LunarDay Decode(const Tables& t, long jdn)
{
    long n = jdn - DayNumber(1901, 1, 1);
    if (n <= 48)
        return n <= 18 ? LunarDay{1900, 11, false, static_cast<int>(n + 11)}
                       : LunarDay{1900, 12, false, static_cast<int>(n - 18)};
    n -= 49;
    int year = kFirstYear;
    for (;;) {
        int length = 0;
        for (int m = 1; m <= 12; ++m)
            length += MonthLengthOf(t, year, m, false) + (m == LeapOf(t, year) ? MonthLengthOf(t, year, m, true) : 0);
        if (n < length)
            break;
        n -= length;
        ++year;
        if (year > kLastYear)
            Fail("decoding ran past the last table year at " + Text(jdn));
    }
    for (int m = 1; m <= 12; ++m) {
        const int length = MonthLengthOf(t, year, m, false);
        if (n < length)
            return LunarDay{year, m, false, static_cast<int>(n + 1)};
        n -= length;
        if (m == LeapOf(t, year)) {
            const int leapLength = MonthLengthOf(t, year, m, true);
            if (n < leapLength)
                return LunarDay{year, m, true, static_cast<int>(n + 1)};
            n -= leapLength;
        }
    }
    Fail("decoding fell off the end of lunar year " + std::to_string(year));
}

std::string Hex(unsigned value, int digits)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "0x%0*X", digits, value);
    return buffer;
}

// ---- The calendar computed from the Sun and the Moon ----

struct Month
{
    long start;     // civil day of the new moon
    double newMoon; // its instant (TT)
    int year;       // lunar year: the one whose month 1 began in that Gregorian year
    int number;     // 1..12
    bool leap;
};

// Solar-term instants (TT) of Gregorian years 1899..2051: [year][month 1..12][0: first term, 1: second].
// The second term of every month is a principal term (a multiple of 30 degrees); December's is the solstice.
class SolarTerms
{
public:
    static constexpr int kFrom = kFirstYear - 2;
    static constexpr int kTo = kLastYear + 1;

    SolarTerms()
    {
        for (int y = kFrom; y <= kTo; ++y)
            for (int m = 1; m <= 12; ++m)
                for (int half = 0; half < 2; ++half) {
                    const double target = Normalized(285.0 + 30.0 * (m - 1) + 15.0 * half);
                    const double guess = static_cast<double>(DayNumber(y, m, half == 0 ? 6 : 21));
                    m_instants[y - kFrom][m - 1][half] = SolarLongitudeCrossing(target, guess);
                }
        for (int y = kFrom; y <= kTo; ++y)
            for (int m = 1; m <= 12; ++m)
                m_principalDays.push_back(CivilDay(Instant(y, m, 1)));
    }

    double Instant(int year, int month, int half) const { return m_instants[year - kFrom][month - 1][half]; }
    long WinterSolstice(int year) const { return CivilDay(Instant(year, 12, 1)); }
    bool PrincipalTermWithin(long from, long to) const // in the days [from, to)
    {
        const auto it = std::lower_bound(m_principalDays.begin(), m_principalDays.end(), from);
        return it != m_principalDays.end() && *it < to;
    }

private:
    double m_instants[kTo - kFrom + 1][12][2];
    std::vector<long> m_principalDays;
};

// The months from the one holding the winter solstice of 1899 to past the end of lunar year 2050, by the
// rules of the Chinese calendar: a month begins on the civil day of a new moon; the month holding the
// winter solstice is month 11; when 13 months begin between two such months, the first of them without a
// principal term is a leap month and repeats the number of the month before it.
std::vector<Month> ComputeMonths(const SolarTerms& terms)
{
    std::vector<long> starts;
    std::vector<double> instants;
    for (int k = static_cast<int>(std::floor((SolarTerms::kFrom - 2000) * 12.3685)) - 2;; ++k) {
        const double jde = NewMoon(k);
        const long day = CivilDay(jde);
        if (!starts.empty() && day - starts.back() != 29 && day - starts.back() != 30)
            Fail("new moons " + Text(starts.back()) + " and " + Text(day) + " are not a month apart");
        starts.push_back(day);
        instants.push_back(jde);
        if (FromDayNumber(day).year > SolarTerms::kTo)
            break;
    }
    auto monthOfSolstice = [&](int year) {
        const long solstice = terms.WinterSolstice(year);
        const auto it = std::upper_bound(starts.begin(), starts.end(), solstice);
        if (it == starts.begin())
            Fail("no new moon before the winter solstice of " + std::to_string(year));
        return static_cast<size_t>(it - starts.begin() - 1);
    };

    std::vector<Month> months;
    int year = SolarTerms::kFrom;
    int number = 10;
    for (int y = SolarTerms::kFrom + 1; y <= SolarTerms::kTo; ++y) {
        const size_t from = monthOfSolstice(y - 1);
        const size_t to = monthOfSolstice(y);
        size_t leapIndex = to;
        if (to - from == 13) {
            for (size_t i = from; i < to && leapIndex == to; ++i)
                if (!terms.PrincipalTermWithin(starts[i], starts[i + 1]))
                    leapIndex = i;
            if (leapIndex == to)
                Fail("no month without a principal term before the solstice of " + std::to_string(y));
        } else if (to - from != 12) {
            Fail(std::to_string(to - from) + " months between the winter solstices of " + std::to_string(y - 1) +
                 " and " + std::to_string(y));
        }
        for (size_t i = from; i < to; ++i) {
            const bool leap = i == leapIndex;
            if (!leap) {
                number = number % 12 + 1;
                if (number == 1)
                    year = FromDayNumber(starts[i]).year;
            }
            if (i == from && number != 11)
                Fail("the month of the winter solstice of " + std::to_string(y - 1) + " is not month 11");
            months.push_back(Month{starts[i], instants[i], year, number, leap});
        }
    }
    return months;
}

const Month& MonthOf(const std::vector<Month>& months, long day)
{
    const auto it =
        std::upper_bound(months.begin(), months.end(), day, [](long d, const Month& m) { return d < m.start; });
    if (it == months.begin() || it == months.end())
        Fail("no computed month holds " + Text(day));
    return *(it - 1);
}

std::string LunarText(int year, int month, bool leap, int day)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d/%s%d/%d", year, leap ? "leap " : "", month, day);
    return buffer;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        Fail("usage: gen_lunar_tables <output.cpp> [--dump]");
    const std::string outputPath = argv[1];
    const bool dump = argc > 2 && std::string(argv[2]) == "--dump";

    const SolarTerms terms;
    const std::vector<Month> months = ComputeMonths(terms);
    const long firstDay = DayNumber(kFirstYear, 1, 1);
    const long lastDay = DayNumber(kLastYear, 12, 31);

    // The lunar years of the tables: each begins in January or February of its Gregorian year.
    std::map<int, std::vector<const Month*>> years;
    for (const Month& m : months)
        if (m.year >= kFirstYear && m.year <= kLastYear)
            years[m.year].push_back(&m);
    Tables tables;
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        const std::vector<const Month*>& list = years[y];
        const CivilDate start = FromDayNumber(list.front()->start);
        if (start.year != y || start.month > 2 || list.front()->number != 1 || list.front()->leap)
            Fail("lunar year " + std::to_string(y) + " does not begin in January or February of that year");
        std::uint16_t word = 0;
        int leapMonth = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const long end = i + 1 < list.size() ? list[i + 1]->start : MonthOf(months, list[i]->start + 31).start;
            if (end - list[i]->start == 30)
                word |= static_cast<std::uint16_t>(1u << (15 - i));
            if (list[i]->leap)
                leapMonth = list[i]->number;
        }
        if (list.size() != (leapMonth ? 13u : 12u))
            Fail("lunar year " + std::to_string(y) + " has " + std::to_string(list.size()) + " months");
        const int i = y - kFirstYear;
        tables.monthWords[i] = word;
        tables.leapBytes[i / 2] |= static_cast<std::uint8_t>(i % 2 == 0 ? leapMonth << 4 : leapMonth);
    }
    // The tables' reading starts lunar 1901 on 1901-02-19 and counts the days before it in months 11 and 12
    // of lunar 1900 that begin on 1900-12-22 and 1901-01-20.
    const Month& first = MonthOf(months, firstDay);
    const Month& second = MonthOf(months, DayNumber(1901, 2, 18));
    if (years[kFirstYear].front()->start != DayNumber(1901, 2, 19) || first.start != DayNumber(1900, 12, 22) ||
        first.number != 11 || first.leap || second.start != DayNumber(1901, 1, 20) || second.number != 12)
        Fail("the lunar year 1900 does not end as the tables' fixed start assumes");

    // Solar-term bytes.
    double closestTerm = 1e9;
    std::string closestTermText;
    for (int y = kFirstYear; y <= kLastYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            std::uint8_t byte = 0;
            for (int half = 0; half < 2; ++half) {
                const double instant = terms.Instant(y, m, half);
                double minutes = 0;
                const CivilDate date = FromDayNumber(CivilDay(instant, &minutes));
                if (date.year != y || date.month != m)
                    Fail("a solar term of " + std::to_string(y) + "-" + std::to_string(m) + " falls on " + Text(date));
                if (half == 0 ? date.day < 1 || date.day > 14 : date.day < 16 || date.day > 30)
                    Fail("the solar term on " + Text(date) + " cannot be packed without ambiguity");
                byte |= static_cast<std::uint8_t>(half == 0 ? (15 - date.day) << 4 : date.day - 15);
                if (minutes < closestTerm) {
                    closestTerm = minutes;
                    closestTermText = CivilTimeText(instant);
                }
                if (minutes < 3.0)
                    std::fprintf(stderr, "note: solar term at %s, %.1f min from midnight\n",
                                 CivilTimeText(instant).c_str(), minutes);
                if (y < kStandardTimeFromYear) {
                    const double ut = instant - DeltaTSeconds(DecimalYear(instant)) / 86400.0;
                    const long standardDay = static_cast<long>(std::floor(ut + 8.0 / 24.0 + 0.5));
                    if (standardDay != DayNumber(date.year, date.month, date.day))
                        std::fprintf(stderr, "note: solar term at %s Beijing mean time is on %s in UTC+8\n",
                                     CivilTimeText(instant).c_str(), Text(standardDay).c_str());
                }
            }
            tables.termBytes[(y - kFirstYear) * 12 + m - 1] = byte;
        }
    }

    // The packed tables, read back as the program reads them, against the computed calendar and terms.
    for (long jdn = firstDay; jdn <= lastDay; ++jdn) {
        const Month& m = MonthOf(months, jdn);
        const LunarDay got = Decode(tables, jdn);
        if (got.extendedYear != m.year || got.month != m.number || got.leap != m.leap ||
            got.day != static_cast<int>(jdn - m.start) + 1)
            Fail("the tables read " + Text(jdn) + " wrongly");
    }
    for (int y = kFirstYear; y <= kLastYear; ++y)
        for (int m = 1; m <= 12; ++m) {
            const std::uint8_t byte = tables.termBytes[(y - kFirstYear) * 12 + m - 1];
            if (DayNumber(y, m, 15 - (byte >> 4)) != CivilDay(terms.Instant(y, m, 0)) ||
                DayNumber(y, m, 15 + (byte & 0x0F)) != CivilDay(terms.Instant(y, m, 1)))
                Fail("the term byte of " + std::to_string(y) + "-" + std::to_string(m) + " reads wrongly");
        }

    // ICU's Chinese calendar over the same range, month by month. ICU computes the Moon with less precision
    // and keeps UTC+8 before 1929 too, so where a new moon lies within minutes of midnight it may begin a month
    // a day early or late. Every disagreement must be of that kind; each is reported.
    IcuChinese icu;
    std::vector<Month> icuMonths;
    const long icuEnd = years[kLastYear].back()->start + 29;
    for (long jdn = firstDay; jdn <= icuEnd; ++jdn) {
        const LunarDay theirs = icu.At(jdn);
        if (theirs.day == 1)
            icuMonths.push_back(Month{jdn, 0, theirs.extendedYear - 2637, theirs.month, theirs.leap});
    }
    const auto ours = std::find_if(months.begin(), months.end(), [&](const Month& m) { return m.start > firstDay; });
    int disagreements = 0;
    std::map<int, int> icuLeaps; // lunar years where ICU puts the leap month elsewhere: ICU's leap month
    for (size_t i = 0; i < icuMonths.size(); ++i) {
        const Month& theirs = icuMonths[i];
        const Month& mine = *(ours + static_cast<long>(i));
        if (theirs.year != mine.year)
            Fail("ICU's month starting " + Text(theirs.start) + " belongs to another lunar year");
        if (theirs.number != mine.number || theirs.leap != mine.leap)
            icuLeaps[theirs.year] = 0;
        if (theirs.leap)
            icuLeaps.count(theirs.year) ? icuLeaps[theirs.year] = theirs.number : 0;
        if (theirs.start == mine.start)
            continue;
        double minutes = 0;
        CivilDay(mine.newMoon, &minutes);
        std::fprintf(stderr, "ICU begins month %s on %s, computed on %s: new moon at %s (%.1f min from midnight)\n",
                     LunarText(mine.year, mine.number, mine.leap, 1).c_str(), Text(theirs.start).c_str(),
                     Text(mine.start).c_str(), CivilTimeText(mine.newMoon).c_str(), minutes);
        if (std::abs(theirs.start - mine.start) > 1 || minutes > 20.0)
            Fail("ICU's calendar differs from the computed one other than by a new moon at midnight");
        ++disagreements;
    }
    // A leap month placed differently must come from a principal term (or a new moon) near midnight: the
    // month that lacks a principal term depends on which side of midnight it falls.
    for (auto [year, icuLeap] : icuLeaps) {
        const std::vector<const Month*>& list = years[year];
        int leap = 0;
        for (const Month* m : list)
            leap = m->leap ? m->number : leap;
        double closest = 1e9;
        std::string closestText;
        for (int y = year - 1; y <= year + 1; ++y)
            for (int m = 1; m <= 12; ++m) {
                const double instant = terms.Instant(y, m, 1);
                double minutes = 0;
                const long day = CivilDay(instant, &minutes);
                if (day >= list.front()->start - 60 && day < list.back()->start + 30 && minutes < closest) {
                    closest = minutes;
                    closestText = CivilTimeText(instant);
                }
            }
        std::fprintf(stderr,
                     "ICU puts the leap month of %d after month %d, computed after month %d: principal term at %s "
                     "(%.1f min from midnight)\n",
                     year, icuLeap, leap, closestText.c_str(), closest);
        if (closest > 20.0)
            Fail("ICU's leap month differs from the computed one other than by a principal term at midnight");
    }
    std::fprintf(stderr, "ICU %s: %zu months compared, %d begin a day apart, %zu years with the leap elsewhere\n",
                 U_ICU_VERSION, icuMonths.size(), disagreements, icuLeaps.size());
    std::fprintf(stderr, "solar terms: closest to midnight %.1f min (%s)\n", closestTerm, closestTermText.c_str());
    double closestMoon = 1e9;
    std::string closestMoonText;
    for (const Month& m : months) {
        double minutes = 0;
        CivilDay(m.newMoon, &minutes);
        if (m.start >= firstDay && m.start <= lastDay && minutes < closestMoon) {
            closestMoon = minutes;
            closestMoonText = CivilTimeText(m.newMoon);
        }
    }
    std::fprintf(stderr, "new moons: closest to midnight %.1f min (%s)\n", closestMoon, closestMoonText.c_str());

    // The published sample entries.
    struct Sample
    {
        int year;
        std::uint16_t word;
        int leap;
        std::uint8_t january;
        std::uint8_t december;
    };
    const Sample samples[] = {{1901, 0x4AE0, 0, 0x96, 0x77},
                              {2008, 0x92D0, 0, 0x96, 0x86},
                              {2009, 0xC958, 5, 0xA5, 0x87},
                              {2050, 0x55B0, 3, 0xA5, 0x87}};
    bool samplesOk = true;
    for (const Sample& s : samples) {
        const int i = s.year - kFirstYear;
        const std::uint16_t word = tables.monthWords[i];
        const int leap = LeapOf(tables, s.year);
        const std::uint8_t jan = tables.termBytes[i * 12];
        const std::uint8_t dec = tables.termBytes[i * 12 + 11];
        const bool ok = word == s.word && leap == s.leap && jan == s.january && dec == s.december;
        std::fprintf(stderr, "sample %d: %s leap %d terms %s %s: %s\n", s.year, Hex(word, 4).c_str(), leap,
                     Hex(jan, 2).c_str(), Hex(dec, 2).c_str(), ok ? "ok" : "DIFFERS");
        samplesOk = samplesOk && ok;
    }
    if (!samplesOk)
        Fail("computed entries differ from the published samples");

    if (dump) {
        for (int y = kFirstYear; y <= kLastYear; ++y) {
            std::printf("newyear %d %s", y, Text(years[y].front()->start).c_str());
            for (const Month* m : years[y])
                if (m->leap)
                    std::printf(" leap %d from %s", m->number, Text(m->start).c_str());
            std::printf("\n");
        }
        for (int y = kFirstYear; y <= kLastYear; ++y)
            for (int m = 1; m <= 12; ++m)
                std::printf("terms %s %s\n", CivilTimeText(terms.Instant(y, m, 0)).c_str(),
                            CivilTimeText(terms.Instant(y, m, 1)).c_str());
    }

    std::ostringstream out;
    out << "// Generated by scripts/lunar/gen_lunar_tables.sh (gen_lunar_tables.cpp); do not edit by hand.\n"
        << "// Computed from the Sun and the Moon (Meeus: VSOP87 truncated with nutation and aberration, new moons\n"
        << "// of ch. 49) in Beijing time, and compared with ICU " << U_ICU_VERSION << "'s Chinese calendar.\n"
        << "// Covers the Gregorian years " << kFirstYear << " to " << kLastYear << ".\n\n"
        << "#include \"calendar/LunarTables.h\"\n\n// clang-format off\nnamespace LunarTables {\n\n";
    out << "// Month lengths of the lunar year that begins in each Gregorian year: from bit 15 down, one bit per "
           "month\n"
        << "// in calendar order (the leap month right after the month it follows), set for 30 days.\n"
        << "const std::uint16_t kMonthLengths[kYearCount] = {\n";
    for (int i = 0; i < kYearCount; ++i)
        out << (i % 10 == 0 ? "    " : " ") << Hex(tables.monthWords[i], 4) << ","
            << (i % 10 == 9 || i == kYearCount - 1 ? "\n" : "");
    out << "};\n\n"
        << "// The month followed by a leap month (0 for none), two years a byte: the earlier year in the high "
           "nibble.\n"
        << "const std::uint8_t kLeapMonths[kLeapByteCount] = {\n";
    for (int i = 0; i < static_cast<int>(tables.leapBytes.size()); ++i)
        out << (i % 15 == 0 ? "    " : " ") << Hex(tables.leapBytes[i], 2) << ","
            << (i % 15 == 14 || i == static_cast<int>(tables.leapBytes.size()) - 1 ? "\n" : "");
    out << "};\n\n"
        << "// Solar-term days, one byte per Gregorian month, one line per year: the month's first term falls on day\n"
        << "// 15 minus the high nibble, its second on day 15 plus the low nibble.\n"
        << "const std::uint8_t kSolarTerms[kYearCount * 12] = {\n";
    for (int y = 0; y < kYearCount; ++y) {
        out << "    ";
        for (int m = 0; m < 12; ++m)
            out << Hex(tables.termBytes[y * 12 + m], 2) << (m < 11 ? ", " : ",");
        out << " // " << kFirstYear + y << "\n";
    }
    out << "};\n\n} // namespace LunarTables\n// clang-format on\n";

    std::ofstream file(outputPath, std::ios::binary | std::ios::trunc);
    file << out.str();
    if (!file.flush())
        Fail("cannot write " + outputPath);
    return 0;
}
