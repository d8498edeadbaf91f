#pragma once

#include "data/TSqlDialect.h"

class TPostgresDialect : public TSqlDialect
{
public:
    TDbEngine Engine() const override { return TDbEngine::PostgreSql; }
    QString NowFunction() const override;
    QString AgeExpression(const QString& dateExpression) const override;
    QString DaysFromToday(const QString& dateExpression) const override;
    QString Translate(const QString& sql) const override;
    QString KeyLockStatement(const QString& table) const override;
    QString AnalyzeStatement(const QString& table) const override { return QStringLiteral("ANALYZE ") + table; }
    QString LockTimeoutStatement(int milliseconds) const override
    {
        return milliseconds < 0 ? QStringLiteral("set local lock_timeout = default")
                                : QStringLiteral("set local lock_timeout = %1").arg(milliseconds);
    }
    QString QuoteIdentifier(const QString& name) const override;
    QStringList SetupStatements() const override;
    QStringList CreateScratchTable(const QString& name, const QString& select) const override;
    QString DropScratchTable(const QString& name) const override;
    QString FormulaCall(const QString& name, const QStringList& args) const override;

protected:
    const TColumnTypeNames& TypeNames() const override;
    QList<TFormulaFunction> EngineFormulaFunctions() const override;
};
