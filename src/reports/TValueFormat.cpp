/*
 * Turns report values into display text under a format string. Apply chooses the path by the
 * value's type. Dates and times go to Qt's own patterns, and truth values to a two-part "yes;no"
 * split. Numbers, or text that parses as one, go to FormatNumber. Anything the format does not fit
 * falls back to PlainValueText. FormatNumber cuts the format into prefix, digit pattern and
 * suffix, rounds on the decimal text through RoundedText, groups with GroupThousands and adds the
 * sign last.
 */
#include "reports/TValueFormat.h"

#include "data/TextUtils.h"
#include "data/ValueText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// The characters of a number pattern; whatever comes before the first and after the last of them
// is literal prefix and suffix text.
bool IsNumberPart(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

// Number types convert directly; only strings are parsed, trimmed and in the C locale, so "3.5"
// reads the same under any user locale. NaN and infinities count as not numeric and so print
// plainly.
bool IsNumeric(const QVariant& value, double* number)
{
    if (TValueFormat::IsNumberType(value)) {
        *number = value.toDouble();
        return std::isfinite(*number);
    }
    if (value.typeId() != QMetaType::QString)
        return false;
    bool ok = false;
    *number = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    return ok && std::isfinite(*number);
}

// Fifteen significant digits: what a double holds reliably. Sums of decimal amounts lose
// their floating-point dust this way (0.1 + 0.2 prints 0.3).
double Tidy(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

// The value rounded to `decimals` places half away from zero, on its shortest decimal text,
// so that 12345.675 rounds to 12345.68 as it reads, not as its binary neighbour would.
QString RoundedText(double value, int decimals)
{
    // The sign is dropped here and put back by the caller; 'f' with shortest precision gives plain
    // digits with no exponent.
    QString digits = QString::number(std::fabs(Tidy(value)), 'f', QLocale::FloatingPointShortest);
    qsizetype dot = digits.indexOf(QLatin1Char('.'));
    // A whole number gets a point so that the index arithmetic below holds.
    if (dot < 0) {
        dot = digits.size();
        digits.append(QLatin1Char('.'));
    }
    // Padding with decimals + 1 zeros makes sure the deciding digit exists: 2.5 to 2 places
    // becomes "2.5000", the deciding digit is the last "0", and it truncates to "2.50".
    digits.append(QString(decimals + 1, QLatin1Char('0')));
    const bool up = digits[dot + 1 + decimals] >= QLatin1Char('5');
    digits.truncate(dot + 1 + decimals);
    if (up) {
        // Carry from the right, skipping the point and turning nines into zeros: 9.995 to 2 places
        // gives "9.99", every digit carries, the loop runs off the front and a "1" is prepended
        // for "10.00".
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] == QLatin1Char('.'))
                continue;
            if (digits[i] == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                continue;
            }
            digits[i] = QChar(digits[i].unicode() + 1);
            break;
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    // With zero decimals the appended point is left at the end: 12345.6 to 0 places reads "12346."
    // and is trimmed to "12346".
    if (digits.endsWith(QLatin1Char('.')))
        digits.chop(1);
    return digits;
}

// Expects unsigned digits only; a comma goes before each position whose remaining count is a
// multiple of three, so "1234567" becomes "1,234,567".
QString GroupThousands(const QString& digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(QLatin1Char(','));
        out.append(digits[i]);
    }
    return out;
}

} // namespace

bool TValueFormat::IsNumberType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Only a zero or a hash makes a format numeric; a comma or point alone does not, so a pattern like
// "yyyy-MM-dd" is not numeric.
bool TValueFormat::IsNumberFormat(const QString& format)
{
    for (QChar c : format)
        if (c == QLatin1Char('0') || c == QLatin1Char('#'))
            return true;
    return false;
}

QString TValueFormat::FormatNumber(double value, const QString& format)
{
    // Only the places after the point set a width; the whole part is never padded, so "000" prints
    // 5 as "5".
    int first = -1;
    int last = -1;
    for (int i = 0; i < format.size(); ++i)
        if (IsNumberPart(format[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    // A format without any pattern character gives the unformatted number.
    if (first < 0)
        return NumberText(value);
    const QString prefix = format.left(first);
    const QString suffix = format.mid(last + 1);
    const QString pattern = format.mid(first, last - first + 1);

    const bool grouped = pattern.contains(QLatin1Char(','));
    const int point = int(pattern.indexOf(QLatin1Char('.')));
    int fixed = 0;
    int optional = 0;
    // Hashes stay optional only while no zero follows them: "0.0##" gives 1 fixed and 2 optional
    // places, "0.#0" gives 2 fixed; a comma after the point is ignored.
    if (point >= 0) {
        for (QChar c : pattern.mid(point + 1)) {
            if (c == QLatin1Char('0')) {
                fixed += 1 + optional; // a zero after hashes makes them fixed
                optional = 0;
            } else if (c == QLatin1Char('#')) {
                ++optional;
            }
        }
    }
    const int decimals = fixed + optional;

    QString text = RoundedText(value, decimals);
    // Trailing zeros go from the optional places only, never below the fixed count: "0.#" with
    // 3.04 rounds to "3.0", loses the zero and then the point, giving "3".
    if (optional > 0) {
        const int dot = int(text.indexOf(QLatin1Char('.')));
        int end = int(text.size());
        while (end > dot + 1 + fixed && text[end - 1] == QLatin1Char('0'))
            --end;
        if (end == dot + 1)
            --end; // no decimals left: no point either
        text.truncate(end);
    }
    // The fraction keeps its point, so grouping touches the whole part only.
    QString whole = text;
    QString fraction;
    const int dot = int(text.indexOf(QLatin1Char('.')));
    if (dot >= 0) {
        whole = text.left(dot);
        fraction = text.mid(dot);
    }
    if (grouped)
        whole = GroupThousands(whole);
    // "-0.00" helps nobody: the sign goes when the rounded value is zero.
    const bool negative =
        value < 0 && std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    // The sign goes after the prefix: "¥,0" with -12345.6 prints "¥-12,346".
    return prefix + (negative ? QStringLiteral("-") : QString()) + whole + fraction + suffix;
}

// An empty format, or an invalid or null value, prints plainly without any format check.
QString TValueFormat::Apply(const QVariant& value, const QString& format)
{
    if (format.isEmpty() || !value.isValid() || value.isNull())
        return PlainValueText(value);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(format);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(format);
    case QMetaType::QTime:
        return value.toTime().toString(format);
    case QMetaType::Bool: {
        const QStringList texts = format.split(QLatin1Char(';'));
        // A truth format needs exactly two parts: "是;否" works, while "是" or "a;b;c" prints the
        // plain value.
        if (texts.size() == 2)
            return value.toBool() ? texts[0] : texts[1];
        return PlainValueText(value);
    }
    default:
        break;
    }
    double number = 0;
    // A number under a date pattern, or text that does not parse, prints plainly.
    if (IsNumberFormat(format) && IsNumeric(value, &number))
        return FormatNumber(number, format);
    return PlainValueText(value);
}
