#include "data/TWhereBuilder.h"

#include "data/TDatabase.h"
#include "data/ValueText.h"

namespace {
bool IsSetDate(const QVariant& v)
{
    return v.isValid() && !v.isNull() && v.toDate().isValid();
}
bool IsSetNumber(const QVariant& v)
{
    bool ok = false;
    return v.isValid() && !v.isNull() && (v.toDouble(&ok), ok);
}
bool IsSetInt(const QVariant& v)
{
    return v.isValid() && !v.isNull() && v.toInt() > 0;
}
} // namespace

TWhereBuilder::TWhereBuilder(const TDatabase& db) : m_db(db) {}

TWhereBuilder& TWhereBuilder::Append(const QString& condition)
{
    m_text += QStringLiteral(" and ") + condition;
    return *this;
}

TWhereBuilder& TWhereBuilder::Raw(const QString& condition)
{
    return Append(condition);
}

TWhereBuilder& TWhereBuilder::KeyEquals(const QString& expr, const QVariant& value)
{
    return IsSetInt(value) ? Append(QStringLiteral("%1=%2").arg(expr).arg(value.toInt())) : *this;
}

TWhereBuilder& TWhereBuilder::IntFrom(const QString& expr, const QVariant& value)
{
    return IsSetInt(value) ? Append(QStringLiteral("%1>=%2").arg(expr).arg(value.toInt())) : *this;
}

TWhereBuilder& TWhereBuilder::NumberFrom(const QString& expr, const QVariant& value)
{
    return IsSetNumber(value) ? Append(QStringLiteral("%1>=%2").arg(expr, NumberText(value.toDouble()))) : *this;
}

TWhereBuilder& TWhereBuilder::NumberTo(const QString& expr, const QVariant& value)
{
    return IsSetNumber(value) ? Append(QStringLiteral("%1<=%2").arg(expr, NumberText(value.toDouble()))) : *this;
}

TWhereBuilder& TWhereBuilder::IntTo(const QString& expr, const QVariant& value)
{
    return IsSetInt(value) ? Append(QStringLiteral("%1<=%2").arg(expr).arg(value.toInt())) : *this;
}

QString TWhereBuilder::LikeLiteral(const QString& text, bool anyBefore, bool anyAfter) const
{
    QString escaped;
    escaped.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            escaped += QLatin1Char('!');
        escaped += c;
    }
    if (anyBefore)
        escaped.prepend(QLatin1Char('%'));
    if (anyAfter)
        escaped.append(QLatin1Char('%'));
    return m_db.TextLiteral(escaped) + QStringLiteral(" escape '!'");
}

TWhereBuilder& TWhereBuilder::Contains(const QString& expr, const QString& text)
{
    return text.isEmpty() ? *this : Append(expr + QStringLiteral(" like ") + LikeLiteral(text, true, true));
}

TWhereBuilder& TWhereBuilder::StartsWith(const QString& expr, const QString& text)
{
    return text.isEmpty() ? *this : Append(expr + QStringLiteral(" like ") + LikeLiteral(text, false, true));
}

TWhereBuilder& TWhereBuilder::Equals(const QString& expr, const QString& text)
{
    return text.isEmpty() ? *this : Append(expr + QLatin1Char('=') + m_db.TextLiteral(text));
}

TWhereBuilder& TWhereBuilder::DateFrom(const QString& expr, const QVariant& date)
{
    return IsSetDate(date) ? Append(expr + QStringLiteral(">=") + m_db.DateLiteral(date.toDate())) : *this;
}

TWhereBuilder& TWhereBuilder::DateTo(const QString& expr, const QVariant& date)
{
    return IsSetDate(date) ? Append(expr + QStringLiteral("<=") + m_db.DateLiteral(date.toDate())) : *this;
}

QString TWhereBuilder::WhereText() const
{
    QString out = m_text;
    if (out.startsWith(QStringLiteral(" and ")))
        out.replace(0, 5, QStringLiteral(" where "));
    return out;
}
