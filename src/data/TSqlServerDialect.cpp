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

QStringList TSqlServerDialect::CreateScratchTable(const QString& name, const QString& select) const
{
    return {QStringLiteral("select * into %1 from (%2) s").arg(name, select),
            QStringLiteral("create index ix_%1 on %2 (Id)").arg(name.mid(1), name)};
}

QString TSqlServerDialect::DropScratchTable(const QString& name) const
{
    return QStringLiteral("if object_id('tempdb..%1') is not null drop table %1").arg(name);
}

QList<TSqlDialect::TFormulaFunction> TSqlServerDialect::EngineFormulaFunctions() const
{
    return {{"ISNULL", 2, 2}, {"SIGN", 1, 1}, {"POWER", 2, 2}, {"SQRT", 1, 1}};
}
