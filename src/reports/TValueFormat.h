#pragma once

#include <QString>
#include <QVariant>

// Display formats of report objects.
//
// Numbers: digits and separators between an optional prefix and suffix. A comma anywhere
//   groups thousands; the zeros after the point give fixed decimals, the hashes after them
//   optional ones: ",0.00" -> "12,345.60", "0.#" -> "3.5" / "3", "¥,0" -> "¥12,346".
// Dates and times: a Qt date pattern, "yyyy-MM-dd", "yyyy年M月d日", "hh:mm".
// Truth values: "yes;no" texts, "是;否".
// A value the format does not fit prints as it would without a format.
class TValueFormat
{
public:
    static QString Apply(const QVariant& value, const QString& format);

    // True for a value held as a number (an integer or floating point type), not as text.
    static bool IsNumberType(const QVariant& value);
    static bool IsNumberFormat(const QString& format);
    static QString FormatNumber(double value, const QString& format);
};
