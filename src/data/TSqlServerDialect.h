#pragma once

#include "data/TSqlDialect.h"

class TSqlServerDialect : public TSqlDialect
{
public:
    TDbEngine Engine() const override { return TDbEngine::SqlServer; }
    QString TextLiteral(const QString& text) const override;
    QString NowFunction() const override { return QStringLiteral("GetDate()"); }
    QString AgeExpression(const QString& dateExpression) const override;
    QString DaysFromToday(const QString& dateExpression) const override;
    QString Translate(const QString& sql) const override { return sql; }
    QString LockTimeoutStatement(int milliseconds) const override
    {
        return QStringLiteral("SET LOCK_TIMEOUT %1").arg(milliseconds < 0 ? -1 : milliseconds);
    }
    QString SavepointStatement(const QString& name) const override
    {
        return QStringLiteral("SAVE TRANSACTION ") + name;
    }
    QString ReleaseStatement(const QString&) const override { return {}; }
    QString RollbackToStatement(const QString& name) const override
    {
        return QStringLiteral("ROLLBACK TRANSACTION ") + name;
    }
    QString KeyLockStatement(const QString& table) const override;
    QString QuoteIdentifier(const QString& name) const override { return QLatin1Char('[') + name + QLatin1Char(']'); }
    QString ScratchTableName(const QString& name) const override { return QLatin1Char('#') + name; }
    QStringList CreateScratchTable(const QString& name, const QString& select) const override;
    QString DropScratchTable(const QString& name) const override;

protected:
    const TColumnTypeNames& TypeNames() const override;
    QList<TFormulaFunction> EngineFormulaFunctions() const override;
};
