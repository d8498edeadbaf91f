#pragma once

#include <QString>
#include <QStringList>

class TDatabase;

// Fresh databases for data tests, on a temporary SQLite file and, when the test command
// has started one, on a PostgreSQL server (environment QMHRM_TEST_PG, for example
// "host=127.0.0.1 port=55432 user=postgres"). With QMHRM_REQUIRE_PG=1 a missing server
// fails the test instead of leaving PostgreSQL out.
class TTestDatabase
{
public:
    // The engines to run on: "sqlite" and, when available, "postgresql".
    static QStringList Engines();
    // QTest data: a column "engine" and one row per engine.
    static void AddEngineRows();

    // Connects db to an empty database of the engine and creates the program's schema in it
    // as start-up does (PrepareSchema). Returns false (and records a test failure) when that
    // is impossible.
    static bool ConnectFresh(TDatabase& db, const QString& engine);
    // As ConnectFresh, but the database stays empty: no tables (the start of a program on
    // a new database).
    static bool ConnectEmpty(TDatabase& db, const QString& engine);
    // The connection string of the database the last ConnectFresh of that engine made,
    // for opening a second connection to it.
    static QString ConnectionString(const QString& engine);

    static bool PostgresRequired();
    static bool PostgresAvailable();
};
