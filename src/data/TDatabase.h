#pragma once

#include "data/TConnectionString.h"
#include "data/TDBParameter.h"
#include "data/TQmError.h"
#include "data/TSqlDialect.h"
#include "data/TSqlScanner.h"

#include <QDate>
#include <QHash>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// The program's database connection: opens it from a connection string of the
// configuration, runs statements with named parameters, nests transactions, hands out
// new keys safely between workstations and answers the dialect questions.
class TDatabase
{
public:
    // Each instance owns its own named Qt connection.
    TDatabase();
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // Closes, then opens with the string. A failure shows "连接时失败,提示如下:..." and
    // returns false. The tables come afterwards, from PrepareSchema (schema/SchemaTables.h).
    bool Connect(const QString& connectionString);
    bool IsConnected() const;
    void SetConnected(bool connected);
    // The driver's message of the last failed Connect.
    QString LastConnectError() const { return m_lastConnectError; }

    // Run one data-changing statement; the result is the number of rows affected.
    // Errors raise TQmError with the driver's message, "\r\n" and the statement.
    // A server connection that was lost (the server restarted, the network dropped) is
    // opened again with its prepared statements forgotten; a statement outside a
    // transaction then runs once more, one inside a transaction ends it with
    // "与数据库服务器的连接已中断, 请重试" (kConnectionLost), and the next attempt works.
    int ExecSql(const QString& sql, const TDBParameters& params = {}, const TxDBParameters& blobs = {});
    void ExecCommand(const QString& sql, const TDBParameters& params = {}, const TxDBParameters& blobs = {});
    // Runs a query and returns it positioned before the first row (forward only).
    QSqlQuery OpenQuery(const QString& sql, const TDBParameters& params = {});

    // Transactions nest: the outermost level begins and commits, inner levels are savepoints.
    int BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int TransLevel() const { return m_transLevel; }
    // Tells the program's windows that a row of table changed (key 0: several rows), once the
    // outermost transaction is committed (at once outside one); a rollback forgets it.
    void Announce(const QString& table, int key = 0, const void* origin = nullptr);

    // The database's generation: a stamp that every restore and data clearing replaces. A
    // workstation reads it at login (ReadGeneration, which gives a database without one its
    // first); from then on each outermost transaction checks it as it begins and, when it
    // changed, is refused with kDatabaseReplaced before anything is written.
    void ReadGeneration();
    // Gives the database a new stamp and keeps it as this workstation's (once the outermost
    // transaction commits, when called inside one).
    void NewGeneration();
    // Stops the checks until the next ReadGeneration or NewGeneration: the database is about
    // to be replaced on purpose (a restore).
    void ForgetGeneration() { m_generation.clear(); }
    QString Generation() const { return m_generation; }
    // Whether nothing can be written: a database file this user may only read (a copy on a
    // CD, another user's file), a server session or login that may not change the data.
    bool IsReadOnly();
    // PostgreSQL: how many sessions of other programs or workstations are connected to the
    // database (0 elsewhere).
    int OtherSessions();

    // The next key of a table (largest key + 1), or the first of `count` consecutive keys.
    // Must run inside a transaction. On PostgreSQL the keys come from table nextkeys in one
    // statement of a second session that commits at once: two workstations never receive
    // the same key and a long transaction blocks nobody (a rollback leaves a gap). Elsewhere
    // the table's key lock is held until the transaction ends (SQLite has one writer at a
    // time anyway) and the last key handed out is kept in nextkeys too; keys handed out in
    // the same transaction are remembered, so a second call continues after them. On every
    // engine a key is never handed out twice, even after its row was deleted.
    int NewId(const QString& table, int count = 1, const QString& keyColumn = QStringLiteral("Id"));
    // Takes `count` keys of the table at once for the single NewId(table) calls that follow
    // in this transaction: they hand them out in order without asking the database (an
    // import of many rows). What is left over when the transaction ends is a gap.
    void ReserveKeys(const QString& table, int count, const QString& keyColumn = QStringLiteral("Id"));
    // A key of a table whose rows are only ever added (the change log). On PostgreSQL it comes
    // from a block of keys this session holds until it reconnects: the block is taken by the
    // key session, which commits at once, so a rolled-back change never gives its key twice
    // and a save does not wait on the key session each time. Elsewhere it is NewId(table).
    int NewIdFromBlock(const QString& table, int blockSize);
    // The first of `count` consecutive keys taken the same way (a new block when the one held
    // has fewer left); elsewhere NewId(table, count).
    int NewIdsFromBlock(const QString& table, int count, int blockSize);
    // Takes the table's key lock until the transaction ends, for keys that are not numbers
    // (department codes): read the largest key and insert the next one under it.
    void LockKeys(const QString& table);

    // Counts the sessions this connection opened (every connect and reconnect): what lives in
    // a session (a temporary table) is gone when the number changed.
    int SessionNumber() const { return m_sessionNumber; }
    QString ConnectionString() const { return m_connectionString; }
    QString ProviderName() const;
    QString DataSourceName() const;
    // What a user knows the database by: the catalogue on a server, the file otherwise.
    QString DatabaseName() const;
    bool IsSqlServer() const;
    TDbEngine Engine() const { return m_info.engine; }
    const TSqlDialect& Dialect() const { return *m_dialect; }

    QString DateLiteral(const QDate& date) const { return m_dialect->DateLiteral(date); }
    QString TextLiteral(const QString& text) const { return m_dialect->TextLiteral(text); }
    QString NowFunction() const { return m_dialect->NowFunction(); }
    QString AgeExpression(const QString& dateExpression) const { return m_dialect->AgeExpression(dateExpression); }
    QString DaysFromToday(const QString& dateExpression) const { return m_dialect->DaysFromToday(dateExpression); }
    QString Translate(const QString& sql) const { return m_dialect->Translate(sql); }

    QSqlDatabase& Connection() { return m_db; }

    // The TCP port of a SQL Server (0: let the driver resolve it), asked when a SQL Server
    // connection is opened. The connection configuration installs it.
    using PortResolver = std::function<int(const QString& server)>;
    static void SetServerPortResolver(PortResolver resolver);
    // The path of the program's own database file, which Connect creates when missing;
    // any other missing file is a connection failure.
    static QString DefaultDatabasePath();

    // Told true when a call that may wait on other workstations' locks starts (a statement
    // that writes, an outermost transaction) and false when it ends; calls come in pairs.
    // The application shows a wait cursor meanwhile.
    using WaitIndicator = std::function<void(bool waiting)>;
    static void SetWaitIndicator(WaitIndicator indicator);
    // Asked while a statement of a database file waits for another program's write lock
    // (only a statement outside a transaction, or a transaction's beginning, waits: it is
    // tried again every quarter second): called with the milliseconds waited so far, and
    // with -1 once the wait is over. It returns false to give up, and the call then fails
    // with kLocked. Without one installed the wait lasts up to two minutes; the application
    // keeps its windows painted and says what it waits for.
    using LockWaiter = std::function<bool(qint64 waitedMs)>;
    static void SetLockWaiter(LockWaiter waiter);
    // The waiter installed now (to put back after a call that must not wait).
    static LockWaiter InstalledLockWaiter();

    // A failed statement is told in plain words by its cause; the driver's text and the
    // statement go to the error's details (TQmError::Details), never into the message.
    static constexpr const char* kLocked = "数据库正被其他程序使用, 请稍后再试";
    static constexpr const char* kReadOnly = "数据库是只读的 (例如光盘上的副本, 或属于其他用户的文件), 不能保存修改";
    static constexpr const char* kDiskFull = "磁盘空间已满, 没有保存任何数据";
    static constexpr const char* kConstraint = "数据与数据库中已有的记录冲突 (编号重复或缺少关联的记录), 没有保存";
    static constexpr const char* kFileFailed = "无法读写数据库文件, 操作没有完成";
    static constexpr const char* kFailed = "数据库操作失败, 没有完成";
    static constexpr const char* kConnectionLost = "与数据库服务器的连接已中断, 请重试";
    static constexpr const char* kDatabaseReplaced = "数据库已被恢复或清理, 请重新登陆";

private:
    // Runs an attempt; when it fails because the server connection was lost, reconnects and
    // runs it once more (outside a transaction) or raises kConnectionLost (inside one).
    template <typename Attempt> auto Reconnecting(Attempt attempt) -> decltype(attempt());
    // Runs an attempt again while it fails on another program's lock of the database file
    // and the lock waiter wants to go on.
    template <typename Attempt> auto WaitingOutLocks(Attempt attempt) -> decltype(attempt());
    // The error of a failed statement: the cause in plain words, the driver's text and the
    // statement as details. Notes whether the cause was a lock (m_lastFailureLocked).
    TQmError Failure(const QSqlError& error, const QString& sql);
    bool ConnectionLost();
    void Reconnect();
    int ExecPrepared(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs);
    void EnsureOpen();
    bool Open(QString& error);
    // The connection, made anew when it is not one of the driver.
    void UseDriver(const QString& driver);
    bool OpenSqlite(QString& error);
    bool OpenPostgres(QString& error);
    bool OpenSqlServer(QString& error);
    void RunControl(const QString& sql);
    int NewIdFromKeySession(const QString& table, int count, const QString& keyColumn);
    void ShowWaiting(bool waiting);
    // Translates, binds and runs a statement; raises TQmError with the driver's message,
    // "\r\n" and the statement.
    QSqlQuery Execute(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs);
    void Run(QSqlQuery& query, const QString& sql, const TDBParameters& params, const TxDBParameters& blobs,
             bool keepPrepared);
    // A statement's translation and placeholders, and its prepared query once ExecSql ran it.
    struct TPrepared
    {
        TPlaceholders placeholders;
        std::optional<QSqlQuery> query;
    };
    const TPrepared& Statement(const QString& sql);

    QString m_name;
    QSqlDatabase m_db;
    QString m_connectionString;
    TConnectionString m_info;
    std::unique_ptr<TSqlDialect> m_dialect;
    QString m_lastConnectError;
    int m_transLevel = 0;
    QHash<QString, int> m_reservedKeys;          // table -> last key handed out in this transaction
    QHash<QString, QPair<int, int>> m_keyRuns;   // table -> next and last key of a ReserveKeys run
    QHash<QString, QPair<int, int>> m_keyBlocks; // table -> next and last key of a NewIdFromBlock block
    struct Notice
    {
        QString table;
        int key;
        const void* origin;
    };
    QList<Notice> m_notices; // announced inside the open transaction
    int m_sessionNumber = 0;
    void ForgetKeys();
    QHash<QString, TPrepared> m_statements;
    std::unique_ptr<TDatabase> m_keySession; // PostgreSQL: hands out keys, commits at once
    bool m_transactionWaiting = false;       // the outermost transaction told the indicator
    QString m_generation;                    // the stamp read at login; empty: not checked
    QString m_pendingGeneration;             // written by the open transaction
    bool m_lastFailureLocked = false;        // the last Failure was another program's lock
    QString StoredGeneration();
};

// The one connection of the program.
TDatabase& AppDatabase();
