#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

// The program's multibyte encoding (GBK) for exports, byte-length rules and cfg.ini.
QByteArray ToGbk(const QString& text);
QString FromGbk(const QByteArray& bytes);

// Symmetric scrambler for the secrets in cfg.ini: applying it twice returns the input.
// It works on the GBK bytes of a text; the scrambled bytes need not be valid GBK, so they
// are kept as bytes (cfg.ini stores them byte for byte) and never passed through a QString.
QByteArray ScrambleText(const QByteArray& bytes);
// The stored form of a plain text, and the plain text of a stored form.
QByteArray ScrambledForm(const QString& plain);
QString PlainFromScrambled(const QByteArray& stored);

// A number as plain decimals, trimmed to 15 significant digits so that binary noise and
// exponents never show: 1000000, 0.3 (not 1e+06, 0.30000000000000004).
QString PlainNumberText(double value);

// "星期日" .. "星期六" for the given date (today by default).
QString WeekdayName(const QDate& date = QDate::currentDate());
