#include "data/TSqlServerDialect.h"

QString TSqlServerDialect::TextLiteral(const QString& text) const
{
    return QLatin1Char('N') + TSqlDialect::TextLiteral(text);
}

QString TSqlServerDialect::AgeExpression(const QString& e) const
{
    return QStringLiteral(" datediff(yyyy, %1, GetDate()) ").arg(e);
}

QString TSqlServerDialect::DaysFromToday(const QString& e) const
{
    return QStringLiteral("datediff(day, GetDate(), %1)").arg(e);
}

QString TSqlServerDialect::KeyLockStatement(const QString& table) const
{
    return QStringLiteral("exec sp_getapplock @Resource = 'qmkey.%1', @LockMode = 'Exclusive', "
                          "@LockOwner = 'Transaction'")
        .arg(table.toLower());
}

QString TSqlServerDialect::ColumnType(const TColumnDef& c) const
{
    switch (c.type) {
    case TColumnType::Integer:
        return QStringLiteral("INT");
    case TColumnType::Float:
        return QStringLiteral("FLOAT");
    case TColumnType::Money:
        return QStringLiteral("DECIMAL(18,2)");
    case TColumnType::Text:
        return QStringLiteral("NVARCHAR(%1)").arg(c.size > 0 ? c.size : 50);
    case TColumnType::Memo:
        return QStringLiteral("NVARCHAR(MAX)");
    case TColumnType::Date:
        return QStringLiteral("DATE");
    case TColumnType::DateTime:
        return QStringLiteral("DATETIME");
    case TColumnType::Boolean:
        return QStringLiteral("BIT");
    case TColumnType::Blob:
        return QStringLiteral("VARBINARY(MAX)");
    }
    return QStringLiteral("NVARCHAR(MAX)");
}
