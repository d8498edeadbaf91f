#pragma once

#include <QString>

enum class TDbEngine
{
    None,
    Sqlite,
    PostgreSql,
    SqlServer
};

// What a connection string of the configuration resolves to on this platform.
// The strings keep the form of OLE DB connection strings ("Key=Value;..."):
//  - Provider=Microsoft.Jet.OLEDB.4.0: the local database file (SQLite), Data Source = its path;
//  - Provider=PostgreSQL: a PostgreSQL server, Data Source = host, Port, Initial Catalog, User ID, Password;
//  - any other provider (SQLOLEDB.1): SQL Server through ODBC (FreeTDS), Data Source = server.
struct TConnectionString
{
    TDbEngine engine = TDbEngine::None;
    QString provider;
    QString dataSource; // file path or server host
    int port = 0;       // 0: the driver's default
    QString database;
    QString user;
    QString password;
    bool readOnly = false; // Mode=Read

    static TConnectionString Parse(const QString& text);
    // A value as it is written into a connection string: in double quotes (inner quotes
    // doubled) when it holds ";", begins with a quote or has surrounding spaces.
    static QString Quote(const QString& value);

    // The value after "key=" up to the next ";" (empty when no ";" follows), found by the
    // first case-sensitive occurrence of the key anywhere in the text.
    static QString ConnectionValue(const QString& text, const QString& key);
};

inline const QString kJetProvider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
inline const QString kPostgresProvider = QStringLiteral("PostgreSQL");
