#pragma once

#include "data/TSqlDialect.h"

class TSqliteDialect : public TSqlDialect
{
public:
    TDbEngine Engine() const override { return TDbEngine::Sqlite; }
    QString NowFunction() const override;
    QString AgeExpression(const QString& dateExpression) const override;
    QString DaysFromToday(const QString& dateExpression) const override;
    QString Translate(const QString& sql) const override;
    QString BeginStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString KeyLockStatement(const QString&) const override { return {}; }
    QString QuoteIdentifier(const QString& name) const override;

protected:
    const TColumnTypeNames& TypeNames() const override;
    QList<TFormulaFunction> EngineFormulaFunctions() const override;
};
