#pragma once

#include "data/TSchema.h"

#include <QStringList>

class TDatabase;
class TSqlDialect;

// Creates what a list of tables holds and the database lacks: on an empty database every
// table with its initial rows; on an older one the tables and columns added since.
class TSchemaBuilder
{
public:
    TSchemaBuilder(TDatabase& db, const QList<TTableDef>& tables) : m_db(db), m_tables(tables) {}

    // Runs in one transaction; raises TQmError when a statement fails.
    void EnsureSchema();

    // The statements that create a table and its indexes on an engine.
    static QStringList CreateTableStatements(const TTableDef& table, const TSqlDialect& dialect);
    static QString AddColumnStatement(const TTableDef& table, const TColumnDef& column, const TSqlDialect& dialect);

private:
    void InsertInitialRows(const TTableDef& table);

    TDatabase& m_db;
    const QList<TTableDef>& m_tables;
};
