#include "data/TDatabase.h"

#include "data/ApplicationWide.h"
#include "data/TChangeNotices.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TSqlScanner.h"
#include "data/TTextLimits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QTimeZone>
#include <QUuid>
#include <atomic>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <utility>

namespace {

// The application_name of this process's server sessions.
QString OwnApplicationName()
{
    return QStringLiteral("qmhrm-%1").arg(QCoreApplication::applicationPid());
}

constexpr int kCommandTimeoutSeconds = 300;
constexpr int kConnectTimeoutSeconds = 120;
constexpr int kSqliteBusyMilliseconds = 250;

TDatabase::PortResolver g_portResolver;

QString DriverMessage(const QSqlError& error)
{
    const QString db = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (db.isEmpty())
        return driver;
    if (driver.isEmpty() || db.contains(driver))
        return db;
    return db + QLatin1Char(' ') + driver;
}

// year(), month() and day() of a stored date text, as SQL Server has them.
void SqliteDatePart(sqlite3_context* context, int, sqlite3_value** argv)
{
    const auto part = reinterpret_cast<intptr_t>(sqlite3_user_data(context));
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_int(context, part == 0 ? date.year() : part == 1 ? date.month() : date.day());
}

TDatabase::WaitIndicator g_waitIndicator;

bool WaitQuietly(qint64 waited)
{
    if (waited < 0)
        return true;
    QThread::msleep(100);
    return waited < 120 * 1000;
}

TDatabase::LockWaiter g_lockWaiter = &WaitQuietly;

// Tells the indicator about one call that may wait on locks, for as long as it runs.
class TWaitScope
{
public:
    explicit TWaitScope(bool active) : m_active(active && g_waitIndicator)
    {
        if (m_active)
            g_waitIndicator(true);
    }
    ~TWaitScope()
    {
        if (m_active)
            g_waitIndicator(false);
    }
    TWaitScope(const TWaitScope&) = delete;
    TWaitScope& operator=(const TWaitScope&) = delete;

private:
    bool m_active;
};

} // namespace

TDatabase& AppDatabase()
{
    return ApplicationWide<TDatabase>();
}

TDatabase::TDatabase() : m_dialect(TSqlDialect::Create(TDbEngine::None))
{
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("qmhrm-%1").arg(++counter);
}

TDatabase::~TDatabase()
{
    ShowWaiting(false);
    m_statements.clear();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
}

TDatabase::LockWaiter TDatabase::InstalledLockWaiter()
{
    return g_lockWaiter;
}

void TDatabase::SetLockWaiter(LockWaiter waiter)
{
    g_lockWaiter = waiter ? std::move(waiter) : LockWaiter(&WaitQuietly);
}

void TDatabase::SetWaitIndicator(WaitIndicator indicator)
{
    g_waitIndicator = std::move(indicator);
}

void TDatabase::ShowWaiting(bool waiting)
{
    if (waiting == m_transactionWaiting)
        return;
    m_transactionWaiting = waiting;
    if (g_waitIndicator)
        g_waitIndicator(waiting);
}

void TDatabase::SetServerPortResolver(PortResolver resolver)
{
    g_portResolver = std::move(resolver);
}

QString TDatabase::DefaultDatabasePath()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".db");
}

bool TDatabase::Connect(const QString& connectionString)
{
    SetConnected(false);
    m_generation.clear(); // a database of its own, read again at the next login
    m_pendingGeneration.clear();
    m_connectionString = connectionString;
    m_info = TConnectionString::Parse(connectionString);
    m_dialect = TSqlDialect::Create(m_info.engine);
    QString error;
    const bool ok = Open(error);
    m_lastConnectError = ok ? QString() : error;
    if (!ok)
        ShowInfo(QStringLiteral("连接时失败,提示如下:\r\n%1").arg(error));
    return ok;
}

bool TDatabase::IsConnected() const
{
    return m_db.isValid() && m_db.isOpen();
}

void TDatabase::SetConnected(bool connected)
{
    if (connected) {
        EnsureOpen();
        return;
    }
    m_statements.clear();
    m_keySession.reset();
    if (m_db.isValid())
        m_db.close();
    m_transLevel = 0;
    ForgetKeys();
    ShowWaiting(false);
}

void TDatabase::EnsureOpen()
{
    if (IsConnected())
        return;
    QString error;
    if (!Open(error))
        throw TQmError(error);
}

bool TDatabase::Open(QString& error)
{
    ++m_sessionNumber;
    m_statements.clear(); // prepared on an earlier session
    m_transLevel = 0;
    ForgetKeys();
    m_keyBlocks.clear();
    switch (m_info.engine) {
    case TDbEngine::Sqlite:
        return OpenSqlite(error);
    case TDbEngine::PostgreSql:
        return OpenPostgres(error);
    case TDbEngine::SqlServer:
        return OpenSqlServer(error);
    case TDbEngine::None:
        break;
    }
    error = m_connectionString.trimmed().isEmpty() ? QStringLiteral("连接字符串为空")
                                                   : QStringLiteral("连接字符串中没有提供者(Provider)");
    return false;
}

bool TDatabase::OpenSqlite(QString& error)
{
    const QString path = m_info.dataSource;
    if (path.isEmpty()) {
        error = QStringLiteral("没有指定数据库文件");
        return false;
    }
    const QFileInfo file(path);
    if (!file.exists() && file.absoluteFilePath() != QFileInfo(DefaultDatabasePath()).absoluteFilePath()) {
        error = QStringLiteral("数据库文件不存在: %1").arg(path);
        return false;
    }
    if (file.exists() && !file.isFile()) {
        error = QStringLiteral("不是数据库文件: %1").arg(path);
        return false;
    }
    UseDriver(QStringLiteral("QSQLITE"));
    m_db.setDatabaseName(path);
    // A short wait inside SQLite; a longer one is waited out between tries (WaitingOutLocks),
    // where the windows can be painted.
    // "Mode=Read" opens the file for reading only (an archived copy); a file this user may
    // not write is opened so by SQLite itself.
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyMilliseconds);
    if (m_info.readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    m_db.setConnectOptions(options);
    if (!m_db.open()) {
        error = DriverMessage(m_db.lastError());
        return false;
    }
    // Reading the schema fails on a file that is not a database, before anything is written.
    {
        QSqlQuery check(m_db);
        if (!check.exec(QStringLiteral("select count(*) from sqlite_master"))) {
            error = DriverMessage(check.lastError()) + QStringLiteral("\r\n") + path;
            check = QSqlQuery();
            m_db.close();
            return false;
        }
    }
    QSqlQuery pragma(m_db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // Scratch tables of the session (the pay sheet's) live in memory, not in a file.
    pragma.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
    const QVariant handle = m_db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* db = *static_cast<sqlite3* const*>(handle.data());
        const char* names[] = {"year", "month", "day"};
        for (intptr_t i = 0; i < 3; ++i)
            sqlite3_create_function_v2(db, names[i], 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, reinterpret_cast<void*>(i),
                                       SqliteDatePart, nullptr, nullptr, nullptr);
    }
    return true;
}

void TDatabase::UseDriver(const QString& driver)
{
    if (m_db.isValid() && m_db.driverName() == driver)
        return;
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
    m_db = QSqlDatabase::addDatabase(driver, m_name);
}

bool TDatabase::OpenPostgres(QString& error)
{
    UseDriver(QStringLiteral("QPSQL"));
    m_db.setHostName(m_info.dataSource);
    m_db.setPort(m_info.port > 0 ? m_info.port : 5432);
    m_db.setDatabaseName(m_info.database);
    m_db.setUserName(m_info.user);
    m_db.setPassword(m_info.password);
    // Sessions name their process, so that a restore can tell other workstations' sessions.
    m_db.setConnectOptions(
        QStringLiteral("connect_timeout=%1;application_name=%2").arg(kConnectTimeoutSeconds).arg(OwnApplicationName()));
    if (!m_db.open()) {
        error = DriverMessage(m_db.lastError());
        return false;
    }
    // "Today" is the workstation's date: the session works in the workstation's time zone.
    QSqlQuery setup(m_db);
    const QString zone = QString::fromLatin1(QTimeZone::systemTimeZoneId());
    if (!zone.isEmpty())
        setup.exec(QStringLiteral("set time zone '%1'").arg(zone));
    setup.exec(QStringLiteral("set client_min_messages = warning"));
    setup.exec(QStringLiteral("set statement_timeout = %1").arg(kCommandTimeoutSeconds * 1000));
    // Literals keep backslashes as typed; the criteria quoting relies on it.
    setup.exec(QStringLiteral("set standard_conforming_strings = on"));
    return true;
}

bool TDatabase::OpenSqlServer(QString& error)
{
    UseDriver(QStringLiteral("QODBC"));
    const int port = g_portResolver ? g_portResolver(m_info.dataSource) : 0;
    QString odbc = QStringLiteral("DRIVER={FreeTDS};SERVER=%1;DATABASE=%2;UID=%3;PWD={%4};TDS_Version=7.4;"
                                  "ClientCharset=UTF-8")
                       .arg(m_info.dataSource, m_info.database, m_info.user,
                            QString(m_info.password).replace(QLatin1Char('}'), QStringLiteral("}}")));
    if (port > 0)
        odbc += QStringLiteral(";PORT=%1").arg(port);
    m_db.setDatabaseName(odbc);
    m_db.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(kConnectTimeoutSeconds));
    if (!m_db.open()) {
        error = DriverMessage(m_db.lastError());
        return false;
    }
    return true;
}

const TDatabase::TPrepared& TDatabase::Statement(const QString& sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end())
        return *it;
    if (m_statements.size() >= 128)
        m_statements.clear(); // a small cache of the statements a session repeats
    TPrepared prepared;
    prepared.placeholders = ExtractPlaceholders(Translate(sql));
    return *m_statements.insert(sql, prepared);
}

QSqlQuery TDatabase::Execute(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs)
{
    return WaitingOutLocks([&] {
        return Reconnecting([&] {
            QSqlQuery query(m_db);
            query.setForwardOnly(true);
            Run(query, sql, params, blobs, false);
            return query;
        });
    });
}

template <typename Attempt> auto TDatabase::WaitingOutLocks(Attempt attempt) -> decltype(attempt())
{
    QElapsedTimer waited;
    const auto endWait = qScopeGuard([&waited] {
        if (waited.isValid())
            g_lockWaiter(-1);
    });
    for (;;) {
        std::optional<TQmError> failure;
        m_lastFailureLocked = false;
        try {
            return attempt();
        } catch (const TQmError& e) {
            // Inside a transaction a statement is never run twice: the transaction fails.
            if (!m_lastFailureLocked || m_transLevel > 0)
                throw;
            failure = e;
        }
        if (!waited.isValid())
            waited.start();
        if (!g_lockWaiter(waited.elapsed()))
            throw *failure;
    }
}

TQmError TDatabase::Failure(const QSqlError& error, const QString& sql)
{
    const QString code = error.nativeErrorCode();
    const char* message = kFailed;
    m_lastFailureLocked = false;
    switch (m_info.engine) {
    case TDbEngine::Sqlite:
        switch (code.toInt() & 0xff) { // extended codes carry the primary one in the low byte
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            message = kLocked;
            m_lastFailureLocked = true;
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            message = kReadOnly;
            break;
        case SQLITE_FULL:
            message = kDiskFull;
            break;
        case SQLITE_CONSTRAINT:
            message = kConstraint;
            break;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            message = kFileFailed;
            break;
        default:
            break;
        }
        break;
    case TDbEngine::PostgreSql: // SQLSTATE
        if (code == QLatin1String("55P03") || code == QLatin1String("40P01") || code == QLatin1String("57014"))
            message = kLocked; // lock not available, deadlock, statement timeout
        else if (code == QLatin1String("25006") || code == QLatin1String("42501"))
            message = kReadOnly;
        else if (code == QLatin1String("53100"))
            message = kDiskFull;
        else if (code.startsWith(QLatin1String("23")))
            message = kConstraint;
        else if (code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57P")))
            message = kConnectionLost;
        break;
    case TDbEngine::SqlServer:
        switch (code.toInt()) {
        case 1205: // deadlock victim
        case 1222: // lock request time out
            message = kLocked;
            break;
        case 3906: // read-only database
            message = kReadOnly;
            break;
        case 1105: // file group full
        case 9002: // log full
            message = kDiskFull;
            break;
        case 2627:
        case 2601:
        case 547:
        case 515:
            message = kConstraint;
            break;
        default:
            break;
        }
        break;
    case TDbEngine::None:
        break;
    }
    return TQmError::WithDetails(QString::fromUtf8(message), DriverMessage(error) + QStringLiteral("\r\n") + sql);
}

template <typename Attempt> auto TDatabase::Reconnecting(Attempt attempt) -> decltype(attempt())
{
    const bool inTransaction = m_transLevel > 0;
    try {
        return attempt();
    } catch (const TQmError&) {
        if (!ConnectionLost())
            throw;
    }
    Reconnect();
    if (inTransaction)
        throw TQmError(QString::fromUtf8(kConnectionLost));
    try {
        return attempt();
    } catch (const TQmError&) {
        if (ConnectionLost())
            throw TQmError(QString::fromUtf8(kConnectionLost));
        throw;
    }
}

bool TDatabase::ConnectionLost()
{
    if (m_info.engine == TDbEngine::Sqlite || m_info.engine == TDbEngine::None)
        return false; // a local file has no connection to lose
    if (!m_db.isOpen())
        return true;
    if (m_info.engine == TDbEngine::PostgreSql) {
        // Asked of the session itself: a statement would fail in a transaction that an
        // earlier error aborted, and that is no lost connection.
        const QVariant handle = m_db.driver()->handle();
        if (qstrcmp(handle.typeName(), "PGconn*") == 0)
            if (PGconn* connection = *static_cast<PGconn* const*>(handle.data()))
                return PQstatus(connection) == CONNECTION_BAD;
        return false;
    }
    QSqlQuery probe(m_db);
    return !probe.exec(QStringLiteral("select 1"));
}

void TDatabase::Reconnect()
{
    m_statements.clear(); // prepared on the old session, unknown to the new one
    if (m_db.isValid())
        m_db.close();
    m_transLevel = 0;
    ForgetKeys();
    ShowWaiting(false);
    QString error;
    if (!Open(error))
        throw TQmError(QString::fromUtf8(kConnectionLost));
}

void TDatabase::Run(QSqlQuery& query, const QString& sql, const TDBParameters& params, const TxDBParameters& blobs,
                    bool keepPrepared)
{
    EnsureOpen();
    const TPlaceholders& placeholders = Statement(sql).placeholders;
    auto fail = [&](const QString& message) { throw TQmError::WithDetails(message, sql); };
    auto failed = [&](const QSqlError& error) { throw Failure(error, sql); };
    // A statement of many rows has hundreds of values: they are looked up by name through
    // tables then, not one by one against each other. Building the tables costs more than it
    // saves below that: a person's update of 40 values took 60 microseconds longer with them.
    const bool many = params.size() > 64;
    QSet<QString> namesInStatement;
    QHash<QString, qsizetype> lastValueOf; // the last value given for a name counts
    if (many) {
        for (const QString& name : placeholders.names)
            namesInStatement.insert(name.toLower());
        for (qsizetype i = 0; i < params.size(); ++i)
            lastValueOf.insert(params[i].Name.toLower(), i);
    }
    auto isInStatement = [&](const QString& name) {
        return many ? namesInStatement.contains(name.toLower())
                    : placeholders.names.contains(name, Qt::CaseInsensitive);
    };
    auto valueOf = [&](const QString& name) -> const TDBParameter* {
        if (many) {
            const auto at = lastValueOf.constFind(name.toLower());
            return at == lastValueOf.cend() ? nullptr : &params[*at];
        }
        const auto value = std::find_if(params.rbegin(), params.rend(), [&](const TDBParameter& p) {
            return p.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        return value == params.rend() ? nullptr : &*value;
    };
    for (const TDBParameter& p : params)
        if (!isInStatement(p.Name))
            fail(QStringLiteral("参数 %1 不在语句中").arg(p.Name));
    for (const TxDBParameter& p : blobs)
        if (!isInStatement(p.Name))
            fail(QStringLiteral("参数 %1 不在语句中").arg(p.Name));
    // A text a column cannot hold is refused alike on every engine, before the driver sees it.
    TTextLimits::CheckStatement(sql, params);

    // Statements without parameters run as they are: PostgreSQL cannot prepare DDL.
    if (placeholders.names.isEmpty()) {
        if (!query.exec(placeholders.positional))
            failed(query.lastError());
        return;
    }
    if (!keepPrepared && blobs.isEmpty() && m_info.engine == TDbEngine::PostgreSql) {
        // One round trip: the values go into the text as the driver writes them for its own
        // prepared statements (EXECUTE with literals), where preparing would take three
        // (PREPARE, EXECUTE, DEALLOCATE).
        // The text is written once from front to back: replacing in place moved the rest of a
        // long statement for every value.
        const QStringView positional(placeholders.positional);
        QString text;
        text.reserve(positional.size() + 8 * placeholders.names.size());
        qsizetype from = 0;
        for (qsizetype k = 0; k < placeholders.names.size(); ++k) {
            const QString& name = placeholders.names[k];
            const TDBParameter* value = valueOf(name);
            if (!value)
                fail(QStringLiteral("参数 %1 没有值").arg(name));
            QSqlField field(QString(), value->Value.metaType());
            field.setValue(value->Value);
            text += positional.sliced(from, placeholders.offsets[k] - from);
            text += m_db.driver()->formatValue(field);
            from = placeholders.offsets[k] + 1;
        }
        text += positional.sliced(from);
        if (!query.exec(text))
            failed(query.lastError());
        return;
    }
    if (!keepPrepared && !query.prepare(placeholders.positional))
        failed(query.lastError());
    int position = 0;
    for (const QString& name : placeholders.names) {
        // Blobs win over values of the same name; the last value given for a name counts.
        auto blob = std::find_if(blobs.rbegin(), blobs.rend(), [&](const TxDBParameter& p) {
            return p.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (blob != blobs.rend()) {
            query.bindValue(position++, blob->Stream);
            continue;
        }
        const TDBParameter* value = valueOf(name);
        if (!value)
            fail(QStringLiteral("参数 %1 没有值").arg(name));
        query.bindValue(position++, value->Value);
    }
    if (!query.exec())
        failed(query.lastError());
}

int TDatabase::ExecSql(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs)
{
    const TWaitScope waiting(m_transLevel == 0); // a transaction shows it from begin to end
    return WaitingOutLocks([&] { return Reconnecting([&] { return ExecPrepared(sql, params, blobs); }); });
}

int TDatabase::ExecPrepared(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs)
{
    // Data-changing statements keep their prepared form for the next call with the same text
    // (a pay month or an import runs one statement thousands of times). A closed connection
    // opens first: opening forgets the prepared statements.
    EnsureOpen();
    TPrepared& prepared = const_cast<TPrepared&>(Statement(sql));
    if (prepared.placeholders.names.isEmpty())
        return Execute(sql, params, blobs).numRowsAffected();
    const bool reuse = prepared.query.has_value();
    if (!reuse) {
        prepared.query.emplace(m_db);
        if (!prepared.query->prepare(prepared.placeholders.positional)) {
            const QSqlError error = prepared.query->lastError();
            prepared.query.reset();
            throw Failure(error, sql);
        }
    }
    QSqlQuery& query = *prepared.query;
    Run(query, sql, params, blobs, true);
    const int affected = query.numRowsAffected();
    query.finish();
    return affected;
}

void TDatabase::ExecCommand(const QString& sql, const TDBParameters& params, const TxDBParameters& blobs)
{
    const TWaitScope waiting(m_transLevel == 0);
    Execute(sql, params, blobs);
}

QSqlQuery TDatabase::OpenQuery(const QString& sql, const TDBParameters& params)
{
    return Execute(sql, params, {});
}

void TDatabase::RunControl(const QString& sql)
{
    if (sql.isEmpty())
        return;
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        throw Failure(query.lastError(), sql);
}

int TDatabase::BeginTrans()
{
    EnsureOpen();
    if (m_transLevel == 0) {
        // Beginning is where a lost session is found most often: it starts again at once.
        WaitingOutLocks([this] {
            return Reconnecting([this] {
                const QString begin = m_dialect->BeginStatement();
                if (begin.isEmpty()) {
                    if (!m_db.transaction())
                        throw Failure(m_db.lastError(), QStringLiteral("BEGIN"));
                } else {
                    RunControl(begin);
                }
                return 0;
            });
        });
        ShowWaiting(true);
        m_transLevel = 1;
        // A restore or a clearing on another workstation since the login: nothing is written
        // into the replaced database.
        if (!m_generation.isEmpty()) {
            bool same = false;
            try {
                same = StoredGeneration() == m_generation;
            } catch (...) {
                RollbackTrans();
                throw;
            }
            if (!same) {
                RollbackTrans();
                throw TQmError(QString::fromUtf8(kDatabaseReplaced));
            }
        }
        return m_transLevel;
    }
    RunControl(m_dialect->SavepointStatement(QStringLiteral("qm_sp%1").arg(m_transLevel)));
    return ++m_transLevel;
}

QString TDatabase::StoredGeneration()
{
    QSqlQuery q = OpenQuery(QStringLiteral("select Stamp from dbgeneration where Id=1"));
    return q.next() ? q.value(0).toString() : QString();
}

void TDatabase::ReadGeneration()
{
    m_generation.clear();
    QString stored = StoredGeneration();
    if (stored.isEmpty()) {
        try {
            NewGeneration();
            return;
        } catch (const TQmError&) {
            // A read-only database, or another workstation gave it its stamp at this moment.
            stored = StoredGeneration();
        }
    }
    m_generation = stored;
}

void TDatabase::NewGeneration()
{
    const QString stamp = QUuid::createUuid().toString(QUuid::WithoutBraces);
    BeginTrans();
    try {
        ExecSql(QStringLiteral("delete from dbgeneration"));
        ExecSql(QStringLiteral("insert into dbgeneration(Id, Stamp) values (1, :Stamp)"), {DBParam("Stamp", stamp)});
        m_pendingGeneration = stamp;
        CommitTrans();
    } catch (...) {
        RollbackTrans();
        throw;
    }
}

bool TDatabase::IsReadOnly()
{
    switch (Engine()) {
    case TDbEngine::Sqlite: {
        // SQLite opens a file it may not write for reading only.
        const QVariant handle = m_db.driver() ? m_db.driver()->handle() : QVariant();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return false;
        sqlite3* connection = *static_cast<sqlite3* const*>(handle.data());
        return connection && sqlite3_db_readonly(connection, "main") == 1;
    }
    case TDbEngine::PostgreSql: {
        QSqlQuery q = OpenQuery(QStringLiteral("select current_setting('default_transaction_read_only')='on' or "
                                               "pg_is_in_recovery() or not has_table_privilege('employee', 'UPDATE')"));
        return q.next() && q.value(0).toBool();
    }
    case TDbEngine::SqlServer:
    case TDbEngine::None:
        break;
    }
    return false;
}

int TDatabase::OtherSessions()
{
    if (Engine() != TDbEngine::PostgreSql)
        return 0;
    // This program's sessions name their process (application_name, set when they open).
    QSqlQuery q = OpenQuery(QStringLiteral("select count(*) from pg_stat_activity where datname=current_database() "
                                           "and coalesce(application_name,'')<>:Own and pid<>pg_backend_pid()"),
                            {DBParam("Own", OwnApplicationName())});
    return q.next() ? q.value(0).toInt() : 0;
}

void TDatabase::CommitTrans()
{
    if (m_transLevel == 0)
        throw TQmError(QStringLiteral("没有可提交的事务"));
    if (m_transLevel > 1) {
        --m_transLevel;
        RunControl(m_dialect->ReleaseStatement(QStringLiteral("qm_sp%1").arg(m_transLevel)));
        return;
    }
    m_transLevel = 0;
    ForgetKeys();
    ShowWaiting(false);
    const QList<Notice> notices = std::exchange(m_notices, {});
    const QString generation = std::exchange(m_pendingGeneration, {});
    if (m_dialect->BeginStatement().isEmpty()) {
        if (!m_db.commit())
            throw Failure(m_db.lastError(), QStringLiteral("COMMIT"));
    } else {
        RunControl(QStringLiteral("COMMIT"));
    }
    if (!generation.isEmpty())
        m_generation = generation;
    for (const Notice& n : notices)
        ChangeNotices().Tell(n.table, n.key, n.origin);
}

void TDatabase::Announce(const QString& table, int key, const void* origin)
{
    if (m_transLevel > 0)
        m_notices.append({table, key, origin});
    else
        ChangeNotices().Tell(table, key, origin);
}

void TDatabase::RollbackTrans()
{
    if (m_transLevel == 0)
        return;
    if (m_transLevel > 1) {
        --m_transLevel;
        const QString name = QStringLiteral("qm_sp%1").arg(m_transLevel);
        RunControl(m_dialect->RollbackToStatement(name));
        RunControl(m_dialect->ReleaseStatement(name));
        return;
    }
    m_transLevel = 0;
    ForgetKeys();
    m_notices.clear();
    m_pendingGeneration.clear();
    ShowWaiting(false);
    if (m_dialect->BeginStatement().isEmpty()) {
        if (!m_db.rollback())
            throw Failure(m_db.lastError(), QStringLiteral("ROLLBACK"));
    } else {
        RunControl(QStringLiteral("ROLLBACK"));
    }
}

void TDatabase::ForgetKeys()
{
    m_reservedKeys.clear();
    m_keyRuns.clear();
}

void TDatabase::ReserveKeys(const QString& table, int count, const QString& keyColumn)
{
    if (count <= 0)
        return;
    const int first = NewId(table, count, keyColumn);
    m_keyRuns.insert(table.toLower(), {first, first + count - 1});
}

int TDatabase::NewId(const QString& table, int count, const QString& keyColumn)
{
    if (m_transLevel == 0)
        throw TQmError(QStringLiteral("新编号必须在事务中取得: %1").arg(table));
    if (count <= 1)
        if (auto run = m_keyRuns.find(table.toLower()); run != m_keyRuns.end() && run->first <= run->second)
            return run->first++;
    if (m_info.engine == TDbEngine::PostgreSql)
        return NewIdFromKeySession(table, count, keyColumn);
    const QString lockKey = table.toLower();
    if (!m_reservedKeys.contains(lockKey))
        LockKeys(table);
    QSqlQuery query = OpenQuery(QStringLiteral("select max(%1) from %2").arg(keyColumn, table));
    const int stored = query.next() ? query.value(0).toInt() : 0;
    // The high-water mark outlives deleted rows: a deleted person's key, and with it the
    // rows other tables still hold under it, never comes back to a newcomer.
    QSqlQuery mark = OpenQuery(QStringLiteral("select LastId from nextkeys where TableName=:TableName"),
                               {DBParam("TableName", lockKey)});
    const bool marked = mark.next();
    const int handedOut = marked ? mark.value(0).toInt() : 0;
    mark = QSqlQuery();
    const int first = qMax(qMax(stored, handedOut), m_reservedKeys.value(lockKey, 0)) + 1;
    const int last = first + qMax(count, 1) - 1;
    ExecSql(marked ? QStringLiteral("update nextkeys set LastId=:LastId where TableName=:TableName")
                   : QStringLiteral("insert into nextkeys(TableName, LastId) values (:TableName, :LastId)"),
            {DBParam("TableName", lockKey), DBParam("LastId", last)});
    m_reservedKeys.insert(lockKey, last);
    return first;
}

int TDatabase::NewIdFromBlock(const QString& table, int blockSize)
{
    return NewIdsFromBlock(table, 1, blockSize);
}

int TDatabase::NewIdsFromBlock(const QString& table, int count, int blockSize)
{
    count = qMax(count, 1);
    if (m_info.engine != TDbEngine::PostgreSql)
        return NewId(table, count);
    auto& block = m_keyBlocks[table.toLower()];
    if (block.first == 0 || block.second - block.first + 1 < count) {
        // A run of many keys takes a block's worth more, for the single keys that follow.
        const int size = count > 1 ? count + blockSize : qMax(blockSize, 1);
        const int first = NewIdFromKeySession(table, size, QStringLiteral("Id"));
        block = {first, first + size - 1};
    }
    const int first = block.first;
    block.first += count;
    return first;
}

int TDatabase::NewIdFromKeySession(const QString& table, int count, const QString& keyColumn)
{
    // The largest key this session sees, its own uncommitted rows included: rows written
    // without a key from here (an older program, a restore) are never handed out again.
    QSqlQuery largest = OpenQuery(QStringLiteral("select max(%1) from %2").arg(keyColumn, table));
    const int seen = largest.next() ? largest.value(0).toInt() : 0;
    if (!m_keySession) {
        auto session = std::make_unique<TDatabase>();
        session->m_connectionString = m_connectionString;
        session->m_info = m_info;
        session->m_dialect = TSqlDialect::Create(m_info.engine);
        QString error;
        if (!session->Open(error))
            throw TQmError(error);
        m_keySession = std::move(session);
    }
    const int n = qMax(count, 1);
    QSqlQuery last = m_keySession->OpenQuery(
        QStringLiteral("insert into nextkeys(TableName, LastId) values (:TableName, :Next) on conflict (TableName) do "
                       "update set LastId=greatest(nextkeys.LastId, :Seen)+:Count returning LastId"),
        {DBParam("TableName", table.toLower()), DBParam("Next", seen + n), DBParam("Seen", seen), DBParam("Count", n)});
    if (!last.next())
        throw TQmError(QStringLiteral("没有取得新编号: %1").arg(table));
    return last.value(0).toInt() - n + 1;
}

void TDatabase::LockKeys(const QString& table)
{
    if (m_transLevel == 0)
        throw TQmError(QStringLiteral("编号锁必须在事务中取得: %1").arg(table));
    RunControl(m_dialect->KeyLockStatement(table));
}

QString TDatabase::ProviderName() const
{
    return TConnectionString::ConnectionValue(m_connectionString, QStringLiteral("Provider"));
}

QString TDatabase::DataSourceName() const
{
    return TConnectionString::ConnectionValue(m_connectionString, QStringLiteral("Data Source"));
}

QString TDatabase::DatabaseName() const
{
    const QString catalog = TConnectionString::ConnectionValue(m_connectionString, QStringLiteral("Initial Catalog"));
    return catalog.isEmpty() ? DataSourceName() : catalog;
}

bool TDatabase::IsSqlServer() const
{
    return ProviderName() != kJetProvider;
}
