#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class TDatabase;

// Builds the condition text of a list query from criteria, one " and ..." per criterion
// that is set. Every typed text becomes a quoted literal with its quotes doubled (and, in
// a like pattern, its wildcards escaped), so the statement stays well-formed and the text
// stays data whatever was typed.
class TWhereBuilder
{
public:
    explicit TWhereBuilder(const TDatabase& db);

    // Integers count when greater than 0: " and expr=value".
    TWhereBuilder& KeyEquals(const QString& expr, const QVariant& value);
    // " and expr>=value" / "<=" for integers greater than 0 (ages, counts).
    TWhereBuilder& IntFrom(const QString& expr, const QVariant& value);
    TWhereBuilder& IntTo(const QString& expr, const QVariant& value);
    // " and expr>=number" / "<=" whenever a number is given (0 and negatives included), the
    // number written exactly as typed: a score from 59.6 includes 59.8 and excludes 59.5.
    TWhereBuilder& NumberFrom(const QString& expr, const QVariant& value);
    TWhereBuilder& NumberTo(const QString& expr, const QVariant& value);
    // Texts count when not empty.
    TWhereBuilder& Contains(const QString& expr, const QString& text);
    TWhereBuilder& StartsWith(const QString& expr, const QString& text);
    TWhereBuilder& Equals(const QString& expr, const QString& text);
    // Dates count when valid: " and expr>='yyyy-MM-dd'" / "<=".
    TWhereBuilder& DateFrom(const QString& expr, const QVariant& date);
    TWhereBuilder& DateTo(const QString& expr, const QVariant& date);
    // A condition the caller composed from trusted parts.
    TWhereBuilder& Raw(const QString& condition);

    // " and a and b" (empty when no criterion is set).
    const QString& Text() const { return m_text; }
    // The same with the first " and " turned into " where ".
    QString WhereText() const;

    // The literal of a like pattern: wildcards and the escape character of the text are
    // escaped, then the text is wrapped in the given prefix/suffix wildcards.
    QString LikeLiteral(const QString& text, bool anyBefore, bool anyAfter) const;

private:
    TWhereBuilder& Append(const QString& condition);

    const TDatabase& m_db;
    QString m_text;
};
