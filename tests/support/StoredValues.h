#pragma once

#include "data/TDBParameter.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// What tests read back from the program's database (AppDatabase) after acting.

// The first column of the statement's first row; an invalid QVariant without a row.
QVariant StoredValue(const QString& sql, const TDBParameters& params = {});
// The same, but the text "no row" without a row, so that a missing row never passes for a stored null.
QVariant StoredValueOrNoRow(const QString& sql, const TDBParameters& params = {});
// The same as a whole number (a count); -1 without a row.
int StoredNumber(const QString& sql, const TDBParameters& params = {});
// The same as text; an empty text without a row.
QString StoredText(const QString& sql, const TDBParameters& params = {});
// The first column of every row of the statement, as text.
QStringList StoredTexts(const QString& sql, const TDBParameters& params = {});
// The number of rows of a table; -1 when it cannot be read.
int StoredRowCount(const QString& table);
