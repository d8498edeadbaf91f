#include "data/TSqliteDialect.h"

QString TSqliteDialect::NowFunction() const
{
    return DateLiteral(QDate::currentDate());
}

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
    return TopAsLimit(ReplaceToday(sql, NowFunction()));
}

const TColumnTypeNames& TSqliteDialect::TypeNames() const
{
    static const TColumnTypeNames names{"INTEGER", "REAL",     "NUMERIC(18,2)", "VARCHAR(%1)", "TEXT",
                                        "DATE",    "DATETIME", "BOOLEAN",       "BLOB"};
    return names;
}

QString TSqliteDialect::QuoteIdentifier(const QString& name) const
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QList<TSqlDialect::TFormulaFunction> TSqliteDialect::EngineFormulaFunctions() const
{
    return {{"IFNULL", 2, 2}, {"SIGN", 1, 1}};
}
