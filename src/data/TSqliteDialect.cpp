#include "data/TSqliteDialect.h"

QString TSqliteDialect::NowFunction() const { return DateLiteral(QDate::currentDate()); }

QString TSqliteDialect::AgeExpression(const QString& e) const
{
    return QStringLiteral(" (%1 - CAST(strftime('%Y', %2) AS INTEGER)) ").arg(QDate::currentDate().year()).arg(e);
}

QString TSqliteDialect::DaysFromToday(const QString& e) const
{
    return QStringLiteral("(julianday(%1) - julianday(%2))").arg(e, NowFunction());
}

QString TSqliteDialect::Translate(const QString& sql) const
{
    QString out = ReplaceToday(sql, NowFunction());
    const int top = TakeTop(out);
    if (top > 0) {
        while (out.endsWith(QLatin1Char(';')) || out.endsWith(QLatin1Char(' ')))
            out.chop(1);
        out += QStringLiteral(" limit %1").arg(top);
    }
    return out;
}

QString TSqliteDialect::ColumnType(const TColumnDef& c) const
{
    switch (c.type) {
    case TColumnType::Integer:
        return QStringLiteral("INTEGER");
    case TColumnType::Float:
        return QStringLiteral("REAL");
    case TColumnType::Money:
        return QStringLiteral("NUMERIC(18,2)");
    case TColumnType::Text:
        return QStringLiteral("VARCHAR(%1)").arg(c.size > 0 ? c.size : 50);
    case TColumnType::Memo:
        return QStringLiteral("TEXT");
    case TColumnType::Date:
        return QStringLiteral("DATE");
    case TColumnType::DateTime:
        return QStringLiteral("DATETIME");
    case TColumnType::Boolean:
        return QStringLiteral("BOOLEAN");
    case TColumnType::Blob:
        return QStringLiteral("BLOB");
    }
    return QStringLiteral("TEXT");
}

QString TSqliteDialect::QuoteIdentifier(const QString& name) const
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}
