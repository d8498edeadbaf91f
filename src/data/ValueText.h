#pragma once

#include "data/TField.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Conversions between typed values and the texts of edit boxes. A text that does not
// convert raises TQmError with the text in double quotes and what it is not:
// "\"12a\" 不是有效的数字.", " 不是有效的整数.", " 不是有效的日期.".
double ParseNumber(const QString& text);
int ParseInteger(const QString& text);
// yyyy-MM-dd; single-digit months and days are accepted.
QDate ParseDate(const QString& text);
// The shortest decimal text that reads back as the same number (no exponent): what an
// edit box shows, so that saving an untouched box keeps the value exactly.
QString NumberText(double value);
// The one text of a stored value wherever it is shown without a format (grids, edit
// boxes, exports, reports): dates yyyy-MM-dd (with hh:mm:ss when a time of day is set),
// numbers as plain decimals, truth values 是/否, pictures and other bytes as nothing.
QString PlainValueText(const QVariant& value);
// The value of a typed text for a field of the given kind: null for an empty text,
// numbers and dates parsed as above, texts as typed.
QVariant ParseFieldText(const QString& text, TFieldKind kind);
