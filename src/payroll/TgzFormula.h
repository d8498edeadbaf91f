#pragma once

#include "payroll/RgzAccountfield.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TSqlDialect;

// One value of a pay row as formulas see it: empty, a number or a text.
struct TgzValue
{
    enum class Kind : unsigned char
    {
        Null,
        Number,
        Text
    };
    Kind kind = Kind::Null;
    double number = 0;
    QString text;

    static TgzValue Of(double n) { return {Kind::Number, n, {}}; }
    static TgzValue Of(const QString& t) { return {Kind::Text, 0, t}; }
    bool IsNull() const { return kind == Kind::Null; }
};

// A salary item's formula, read and checked against the items of its set; it computes a
// row's value in memory (Evaluate) and can be written as a scalar SQL expression over the
// columns of a row (Expression, which the tests compare with).
//
// The language: item labels (the longest label that matches wins, also over a name or a
// number), numbers (always decimal), quoted texts, + - * / ( ) and the postfix % (divide
// by 100), CASE WHEN ... THEN ... ELSE ... END with comparisons, AND, OR, NOT, IS [NOT]
// NULL in its conditions, and the functions of Functions(): the same on every engine.
// Full-width operators count as their ASCII forms. Anything else is refused with a message
// that names it. An empty number item counts as 0 and an empty text item as '' in
// arithmetic and comparisons; IS [NOT] NULL asks whether the item is empty. A division by
// zero gives an empty value (and is reported); a division by the number 0 is refused.
// 本年累计(项目) is the item's sum over the employee's earlier months of the same year;
// 个税(x) the income tax on a year's cumulative taxable income x by the annual table.
class TgzFormula
{
public:
    // The column an item is read from (default: its own column, f<Id>).
    using ColumnOf = std::function<QString(const RgzAccountfield& item)>;
    // The sum of items[item] in the employee's earlier months of the year.
    using YearToDate = std::function<double(int item)>;

    // Compiles the formula of items[position] against the items before it. Raises TQmError
    // with the reason when the formula is not acceptable.
    TgzFormula(const TSqlDialect& dialect, const RgzAccountfields& items, int position, ColumnOf columnOf = {});

    // The formula's value for one row: row[i] is the value of items[i]. `zeroDivision` is
    // set when a divisor was 0 (the value is then empty).
    TgzValue Evaluate(const TgzValue* row, bool* zeroDivision = nullptr, const YearToDate& yearToDate = {}) const;
    // The formula as an SQL expression (without 本年累计, which only memory knows).
    QString Expression() const;
    // Whether the formula uses 本年累计.
    bool UsesYearToDate() const { return m_yearToDate; }

    // Half away from zero to `decimals` places, as a clerk rounds: 2.675 -> 2.68, -0.125 -> -0.13.
    static double Round(double value, int decimals);
    // The income tax on a year's cumulative taxable income (0 when it is not above 0).
    static double IncomeTax(double taxable);

    // The functions formulas may call, in capitals.
    static const QStringList& Functions();
    // Labels of the items that a formula uses, in order of first use. Raises TQmError as the
    // constructor does when it cannot be read.
    static QStringList UsedLabels(const QString& formula, const QStringList& labels);
    // The formula with every use of oldLabel written as newLabel (nothing else changes).
    static QString RenameLabel(const QString& formula, const QStringList& labels, const QString& oldLabel,
                               const QString& newLabel);
    // Refusal of an unusable item label ("" when the label can be used).
    static QString LabelProblem(const QString& label, const TSqlDialect& dialect);

    struct Node
    {
        enum class Kind : unsigned char
        {
            Number,
            Text,
            Null,
            Item,
            ItemIsNull,
            IsNull,
            Negate,
            Add,
            Subtract,
            Multiply,
            Divide,
            Percent,
            Compare,
            And,
            Or,
            Not,
            Case,
            Call
        };
        explicit Node(Kind k) : kind(k) {}
        Kind kind;
        double number = 0;
        QString text;          // a text, an operator, a function's name
        int item = -1;         // Item, ItemIsNull, 本年累计's item
        bool negated = false;  // IS NOT NULL
        std::vector<int> args; // operands; Case: when, then, ..., [else]; hasElse tells
        bool hasElse = false;
    };

private:
    TgzValue Eval(int node, const TgzValue* row, bool* zeroDivision, const YearToDate& yearToDate) const;
    // A formula of number items, numbers and arithmetic only runs as a list of steps in
    // postfix order on a stack of numbers, without building values on the way (a month
    // computes some hundred thousand of them); false when the value is empty.
    struct Step
    {
        Node::Kind op; // Number, Item, Negate, Percent, Add, Subtract, Multiply, Divide
        int item;
        double number;
    };
    bool IsArithmetic(int node) const;
    void AddSteps(int node);
    bool RunSteps(const TgzValue* row, bool* zeroDivision, double& out) const;
    int Truth(int node, const TgzValue* row, bool* zeroDivision, const YearToDate& yearToDate) const;
    QString Sql(int node) const;

    const TSqlDialect* m_dialect; // while constructing only
    RgzAccountfields m_items;
    ColumnOf m_columnOf;
    QString m_expression;
    std::vector<Node> m_nodes;
    int m_root = -1;
    bool m_yearToDate = false;
    std::vector<Step> m_steps; // empty unless the formula is arithmetic
};
