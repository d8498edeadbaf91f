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

const TColumnTypeNames& TSqlServerDialect::TypeNames() const
{
    static const TColumnTypeNames names{"INT",  "FLOAT",    "DECIMAL(18,2)", "NVARCHAR(%1)",  "NVARCHAR(MAX)",
                                        "DATE", "DATETIME", "BIT",           "VARBINARY(MAX)"};
    return names;
}
