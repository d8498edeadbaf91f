#pragma once

#include "settings/TIniFile.h"

#include <QString>

// The connection configuration kept in "cfg.ini" (in TDataFolder::ConfigFolder): reads the [db] keys
// into plain members (secrets unscrambled), writes them back, builds the connection string
// to try, keeps the SQL Server port alias in the [ConnectTo] section and asks the Dip
// address for the details of its SQL Server.
class TDBConfiger
{
public:
    enum Provider
    {
        MsSql = 0,
        Jet = 1,
        Dip = 2,
        Postgres = 3
    };
    static constexpr int kProviderCount = 4;
    static constexpr int kDefaultMsSqlPort = 1433;
    static constexpr int kDefaultPgPort = 5432;
    static constexpr int kDefaultDipTimeoutMs = 15000;

    // Opens <folder>/cfg.ini (TDataFolder::ConfigFolder by default) and reads the [db] keys;
    // absent or unusable values take their defaults.
    TDBConfiger();
    explicit TDBConfiger(const QString& folder);

    // The connection string to try: the embedded database (TDataFolder::EmbeddedDatabase),
    // the Dip look-up, or the string stored at the last SaveConfig.
    QString GetConnectionString();
    // The connection string of a database file (qmhrm --database FILE).
    static QString FileConnectionString(const QString& path);
    // Writes every [db] key from the members, builds and stores ConnStr and, for SQL Server,
    // writes or removes the port alias. False when cfg.ini cannot be written.
    bool SaveConfig();
    // Writes "DBMSSOCN,server[,port]" under [ConnectTo] with the server as key, or removes
    // the server's key when remove is true.
    bool WriteServerAlias(const QString& server, const QString& port, bool remove);
    // Asks the Dip address for server, port, login, password and database; a SQL Server
    // connection string, or empty when the reply is unusable or the request failed.
    QString FetchDipConnection();

    QString LastLoginId() const;
    bool SetLastLoginId(const QString& loginId);
    // The main window's size and state as the operator left it (QWidget::saveGeometry), in
    // section [window]; empty before the first close.
    QByteArray MainWindowGeometry() const;
    bool SetMainWindowGeometry(const QByteArray& geometry);

    void SetDipTimeout(int milliseconds) { m_dipTimeoutMs = milliseconds; }
    QString IniPath() const { return m_ini.Path(); }

    // The port stored in the alias of a server in <folder>/cfg.ini; 0 when there is none.
    static int ServerPort(const QString& folder, const QString& server);
    // Lets the database layer find the SQL Server port through the alias in <folder>/cfg.ini.
    static void InstallServerPortResolver(const QString& folder);

    // The [db] keys in plain form.
    int m_providerIdx = MsSql;
    bool m_defaultCon = true;
    QString m_mssqlServer;
    int m_mssqlPort = kDefaultMsSqlPort;
    QString m_mssqlDb;
    QString m_mssqlUser;
    QString m_mssqlPw;
    QString m_jetfile;
    QString m_jetUser;
    QString m_jetPw;
    QString m_dipUrl;
    QString m_dipUser;
    QString m_pgHost;
    int m_pgPort = kDefaultPgPort;
    QString m_pgDb;
    QString m_pgUser;
    QString m_pgPw;
    // Smart connection: let the client find the server by itself (the alias is removed).
    // Set by the dialog at OK; never stored.
    bool m_smartCon = false;

private:
    void Load();
    // The port stored under the key, or the default when it is absent or not a port.
    int ReadPort(const QString& key, int defaultPort) const;
    QString ReadSecret(const QString& key) const;
    bool WriteSecret(const QString& key, const QString& plain);
    QString BuildConnectionString() const;

    TIniFile m_ini;
    int m_dipTimeoutMs = kDefaultDipTimeoutMs;
};
