#pragma once

#include "payroll/RgzAccountfield.h"

#include <QString>
#include <QStringList>
#include <functional>

class TSqlDialect;

// A salary item's formula, read and checked against the items of its set and written as a
// scalar SQL expression over the columns of a row.
//
// The language: item labels (the longest label that matches wins, also over a name or a
// number), numbers (always decimal), quoted texts, + - * / ( ) and the postfix % (divide
// by 100), CASE WHEN ... THEN ... ELSE ... END with comparisons, AND, OR, NOT, IS [NOT]
// NULL in its conditions, and the dialect's scalar functions. Full-width operators count
// as their ASCII forms. Anything else is refused with a message that names it. An item's
// value enters the expression as its column, never as text: an empty number counts as 0,
// an empty text as ''. A division by zero gives an empty value (NULLIF), and
// ZeroDivision() tells which rows met one.
class TgzFormula
{
public:
    // The column an item is read from (default: its own column, f<Id>).
    using ColumnOf = std::function<QString(const RgzAccountfield& item)>;

    // Compiles the formula of items[position] against the items before it. Raises TQmError
    // with the reason when the formula is not acceptable.
    TgzFormula(const TSqlDialect& dialect, const RgzAccountfields& items, int position, ColumnOf columnOf = {});

    // The formula as an expression.
    const QString& Expression() const { return m_expression; }
    // A condition true for a row on which a divisor of the formula is 0 (empty: the formula
    // divides by constants only, or not at all).
    const QString& ZeroDivision() const { return m_zeroDivision; }

    // Labels of the items that a formula uses, in order of first use. Raises TQmError as the
    // constructor does when it cannot be read.
    static QStringList UsedLabels(const QString& formula, const QStringList& labels);
    // The formula with every use of oldLabel written as newLabel (nothing else changes).
    static QString RenameLabel(const QString& formula, const QStringList& labels, const QString& oldLabel,
                               const QString& newLabel);
    // Refusal of an unusable item label ("" when the label can be used).
    static QString LabelProblem(const QString& label, const TSqlDialect& dialect);

private:
    QString m_expression;
    QString m_zeroDivision;
};
