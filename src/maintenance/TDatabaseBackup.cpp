#include "maintenance/TDatabaseBackup.h"

#include "data/DataTables.h"
#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "data/TLongWait.h"
#include "data/TQmError.h"
#include "data/TSchemaBuilder.h"
#include "data/TTextLimits.h"
#include "data/TTransaction.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sqlite3.h>
#include <thread>

namespace {

bool g_skipAutoBackup = false;

const QString kNotOurs = QStringLiteral("该文件不是本系统的数据库备份文件, 不能恢复:\r\n%1");

QString SameFileKey(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// True when path names the live database file or one of its companion files.
bool IsLiveDatabaseFile(TDatabase& db, const QString& path)
{
    if (db.Engine() != TDbEngine::Sqlite)
        return false;
    const QString live = SameFileKey(db.DataSourceName());
    const QString target = SameFileKey(path);
    return target == live || target == live + QStringLiteral("-wal") || target == live + QStringLiteral("-shm") ||
           target == live + QStringLiteral("-journal");
}

// An empty file beside the target under a name of its own, which the caller fills and then
// renames over the target.
std::unique_ptr<QTemporaryFile> TemporaryBeside(const QString& target)
{
    const QFileInfo info(target);
    if (!info.absoluteDir().exists())
        throw TQmError(QStringLiteral("备份目录不存在: %1").arg(QDir::toNativeSeparators(info.absolutePath())));
    auto temp = std::make_unique<QTemporaryFile>(info.absoluteFilePath() + QStringLiteral(".XXXXXX.tmp"));
    if (!temp->open())
        throw TQmError(QStringLiteral("无法写入备份文件: %1\r\n%2").arg(target, temp->errorString()));
    temp->close();
    return temp;
}

void PutInPlace(QTemporaryFile& temp, const QString& target)
{
    // rename replaces the target in one step: the day's earlier file stays until the new one is whole.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw TQmError(QStringLiteral("无法写入备份文件: %1").arg(target));
    temp.setAutoRemove(false);
}

sqlite3* SqliteHandle(TDatabase& db)
{
    const QVariant handle = db.Connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw TQmError(QStringLiteral("无法取得数据库连接"));
    sqlite3* h = *static_cast<sqlite3* const*>(handle.data());
    if (!h)
        throw TQmError(QStringLiteral("无法取得数据库连接"));
    return h;
}

// A backup file opened on its own (never the live database).
class TSqliteFile
{
public:
    TSqliteFile(const QString& path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            const QString error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
            sqlite3_close(m_db);
            m_db = nullptr;
            throw TQmError(kNotOurs.arg(path) + QStringLiteral("\r\n") + error);
        }
    }
    ~TSqliteFile() { sqlite3_close(m_db); }
    TSqliteFile(const TSqliteFile&) = delete;
    TSqliteFile& operator=(const TSqliteFile&) = delete;
    sqlite3* Handle() const { return m_db; }

    // The first column of every row, or nullopt when the statement fails.
    std::optional<QStringList> Column(const char* sql) const
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return std::nullopt;
        QStringList values;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            return std::nullopt;
        return values;
    }

private:
    sqlite3* m_db = nullptr;
};

void CheckHasSignatureTables(const QStringList& tables, const QString& fileName)
{
    QSet<QString> present;
    for (const QString& t : tables)
        present.insert(t.toLower());
    for (const QString& t : TDatabaseBackup::SignatureTables())
        if (!present.contains(t.toLower()))
            throw TQmError(kNotOurs.arg(fileName));
}

// A backup only reads, beside other workstations' writes: its log entry is written when the
// database can take it at once, never waited for (a backup that worked is not failed by it).
void LogBackup(TDatabase& db, const QString& target)
{
    const TDatabase::LockWaiter previous = TDatabase::InstalledLockWaiter();
    TDatabase::SetLockWaiter([](qint64) { return false; });
    const auto restore = qScopeGuard([&] { TDatabase::SetLockWaiter(previous); });
    try {
        TChangeLog::Operation(db, TChangeLog::Action::Backup, QString(), QString(), target);
    } catch (const TQmError& e) {
        qWarning("backup not logged: %s", qPrintable(e.Message()));
    }
}

// What a backup holds: its tables with their columns (names in lower case) and the schema
// version it records (0: none recorded).
struct TBackupContents
{
    QHash<QString, QSet<QString>> Tables;
    int Version = 0;
};

// The columns the program needs that the backup lacks, in the tables it holds: a column the
// backup's version should have (a backup without a version counts as version 1). A table the
// backup lacks altogether is made empty on restore (it came after the backup); the signature
// tables are checked before.
QStringList MissingColumns(const TBackupContents& contents)
{
    const int version = std::max(contents.Version, 1);
    QStringList missing;
    for (const TTableDef& table : TTextLimits::Tables()) {
        const auto columns = contents.Tables.constFind(table.name.toLower());
        if (columns == contents.Tables.cend())
            continue;
        for (const TColumnDef& column : table.columns)
            if (column.sinceVersion <= version && !columns->contains(column.name.toLower()))
                missing << table.name + QLatin1Char('.') + column.name;
    }
    return missing;
}

void CheckContents(const TBackupContents& contents, const QString& fileName)
{
    CheckHasSignatureTables(contents.Tables.keys(), fileName);
    QStringList missing = MissingColumns(contents);
    if (missing.isEmpty())
        return;
    const qsizetype count = missing.size();
    if (count > 10) {
        missing = missing.mid(0, 10);
        missing << QStringLiteral("等共 %1 列").arg(count);
    }
    throw TQmError(QStringLiteral("该备份文件缺少本系统需要的列, 不能恢复 (恢复后这些资料将是空的):\r\n%1\r\n缺少: %2")
                       .arg(fileName, missing.join(QStringLiteral(", "))));
}

// The SQLite header, an intact file and the program's tables and columns, read on a
// connection of its own to the file (never the live database). Returns the recorded version.
int CheckSqliteFile(const QString& fileName)
{
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly) || file.read(16) != QByteArray("SQLite format 3\0", 16))
            throw TQmError(kNotOurs.arg(fileName));
    }
    TSqliteFile source(fileName, SQLITE_OPEN_READONLY);
    const std::optional<QStringList> check = source.Column("PRAGMA integrity_check");
    if (!check || check->value(0) != QLatin1String("ok"))
        throw TQmError(kNotOurs.arg(fileName));
    const std::optional<QStringList> tables = source.Column("select name from sqlite_master where type='table'");
    if (!tables)
        throw TQmError(kNotOurs.arg(fileName));
    CheckHasSignatureTables(*tables, fileName);
    TBackupContents contents;
    for (const QString& table : *tables) {
        const QByteArray sql = QStringLiteral("select name from pragma_table_info('%1')")
                                   .arg(QString(table).replace(QLatin1Char('\''), QStringLiteral("''")))
                                   .toUtf8();
        const std::optional<QStringList> columns = source.Column(sql.constData());
        if (!columns)
            throw TQmError(kNotOurs.arg(fileName));
        QSet<QString>& names = contents.Tables[table.toLower()];
        for (const QString& column : *columns)
            names.insert(column.toLower());
    }
    if (contents.Tables.contains(QStringLiteral("dbversion")))
        if (const std::optional<QStringList> version = source.Column("select Version from dbversion where Id=1"))
            contents.Version = version->value(0).toInt();
    CheckContents(contents, fileName);
    return contents.Version;
}

// The schema and tables of a pg_dump archive, from its table of contents; unreadable
// archives and archives of other databases are refused.
std::pair<QString, QStringList> PostgresArchiveTables(const QString& fileName)
{
    {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly) || file.read(5) != QByteArray("PGDMP"))
            throw TQmError(kNotOurs.arg(fileName));
    }
    QProcess list;
    list.start(QStringLiteral("pg_restore"), {QStringLiteral("-l"), fileName});
    if (!list.waitForStarted())
        throw TQmError(QStringLiteral("无法运行 pg_restore: %1").arg(list.errorString()));
    list.waitForFinished(-1);
    if (list.exitStatus() != QProcess::NormalExit || list.exitCode() != 0)
        throw TQmError(kNotOurs.arg(fileName));
    // "214; 1259 18094 TABLE public employee owner" (not the "TABLE DATA" lines)
    static const QRegularExpression tableLine(QStringLiteral(R"(^\d+; \d+ \d+ TABLE (?!DATA )(\S+) (\S+) )"),
                                              QRegularExpression::MultilineOption);
    QStringList tables;
    QString schema = QStringLiteral("public");
    for (auto m = tableLine.globalMatch(QString::fromUtf8(list.readAllStandardOutput())); m.hasNext();) {
        const auto match = m.next();
        schema = match.captured(1);
        tables << match.captured(2);
    }
    CheckHasSignatureTables(tables, fileName);
    return {schema, tables};
}

// The output of pg_restore writing part of an archive as SQL to its standard output.
QString PostgresArchiveSql(const QString& fileName, const QStringList& arguments)
{
    QProcess restore;
    restore.start(QStringLiteral("pg_restore"),
                  arguments + QStringList{QStringLiteral("-f"), QStringLiteral("-"), fileName});
    if (!restore.waitForStarted())
        throw TQmError(QStringLiteral("无法运行 pg_restore: %1").arg(restore.errorString()));
    restore.closeWriteChannel();
    restore.waitForFinished(-1);
    if (restore.exitStatus() != QProcess::NormalExit || restore.exitCode() != 0)
        throw TQmError(kNotOurs.arg(fileName));
    return QString::fromUtf8(restore.readAllStandardOutput());
}

// The columns of every table of a pg_dump archive (from its CREATE TABLE statements) and the
// schema version in its dbversion data; raises when the program's columns are missing.
int CheckPostgresArchive(const QString& fileName)
{
    const auto [schema, tables] = PostgresArchiveTables(fileName);
    TBackupContents contents;
    for (const QString& t : tables)
        contents.Tables.insert(t.toLower(), {});
    // CREATE TABLE public.employee (\n    id integer NOT NULL,\n    name character varying(50),\n ...\n);
    static const QRegularExpression create(
        QStringLiteral(R"re(CREATE TABLE (?:[^\s.]+\.)?"?([^\s"(]+)"? \(\n(.*?)\n\);)re"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString ddl = PostgresArchiveSql(fileName, {QStringLiteral("--schema-only")});
    for (auto m = create.globalMatch(ddl); m.hasNext();) {
        const auto match = m.next();
        QSet<QString>& columns = contents.Tables[match.captured(1).toLower()];
        for (const QString& line : match.captured(2).split(QLatin1Char('\n'))) {
            const QString name = line.trimmed().section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('"'));
            if (!name.isEmpty() && name != QLatin1String("CONSTRAINT"))
                columns.insert(name.toLower());
        }
    }
    if (contents.Tables.contains(QStringLiteral("dbversion"))) {
        // COPY public.dbversion (id, version) FROM stdin;\n1\t2\n\\.
        const QString data =
            PostgresArchiveSql(fileName, {QStringLiteral("--data-only"), QStringLiteral("--table=dbversion"),
                                          QStringLiteral("--schema=") + schema});
        static const QRegularExpression row(QStringLiteral(R"(FROM stdin;\n1\t(\d+)\n)"));
        if (const auto match = row.match(data); match.hasMatch())
            contents.Version = match.captured(1).toInt();
    }
    CheckContents(contents, fileName);
    return contents.Version;
}

void CheckOutsideTransaction(TDatabase& db)
{
    if (db.TransLevel() > 0)
        throw TQmError(QStringLiteral("事务进行中, 不能备份或恢复"));
}

struct TToolRun
{
    QByteArray out;
    QString error;
};

// Runs a client program of the server without a shell; the password goes through the
// environment, never on the command line.
// Runs pg_dump or pg_restore on the connection's server; the windows stay painted while it
// runs and say what is done (`what`).
TToolRun RunServerTool(TDatabase& db, const QString& program, const QStringList& args, const QString& what)
{
    const TConnectionString info = TConnectionString::Parse(db.ConnectionString());
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), info.password);
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("15"));
    process.setProcessEnvironment(env);
    QStringList all{QStringLiteral("-h"), info.dataSource,
                    QStringLiteral("-p"), QString::number(info.port > 0 ? info.port : 5432),
                    QStringLiteral("-U"), info.user};
    all << args;
    process.start(program, all);
    TToolRun run;
    if (!process.waitForStarted()) {
        run.error = QStringLiteral("无法运行 %1: %2").arg(program, process.errorString());
        return run;
    }
    process.closeWriteChannel();
    TLongWait::Until(what,
                     [&process] { return process.state() == QProcess::NotRunning || process.waitForFinished(20); });
    run.out = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        run.error = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        if (run.error.isEmpty())
            run.error = QStringLiteral("%1 执行失败").arg(program);
    }
    return run;
}

} // namespace

QStringList TDatabaseBackup::SignatureTables()
{
    return {QStringLiteral("operator"), QStringLiteral("keyvalue"), QStringLiteral("department"),
            QStringLiteral("employee"), QStringLiteral("empjoin"),  QStringLiteral("backup")};
}

TBackupPlan TDatabaseBackup::LoadPlan(TDatabase& db)
{
    TBackupPlan plan;
    QSqlQuery q = db.OpenQuery(QStringLiteral("select TypeId, BackDir, KeepCount from [backup]"));
    if (q.next()) {
        plan.TypeId = q.value(0).toInt();
        plan.BackDir = q.value(1).toString();
        const int keep = q.value(2).toInt();
        plan.KeepCount = keep > 0 ? std::min(keep, kMaxKeepCount) : kDefaultKeepCount;
    }
    return plan;
}

int TDatabaseBackup::SchemaVersion()
{
    return kSchemaVersion;
}

QStringList TDatabaseBackup::PruneAutoBackups(const QString& folder, int keep)
{
    static const QRegularExpression automatic(QStringLiteral(R"(^bak\d{8}\.bak$)"));
    QStringList ours;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("bak*.bak")}, QDir::Files, QDir::Name))
        if (automatic.match(name).hasMatch())
            ours << name;
    // The name carries the day: the newest sort last.
    QStringList removed;
    for (qsizetype i = 0; i + std::max(keep, 1) < ours.size(); ++i) {
        const QString path = QDir(folder).filePath(ours[i]);
        if (QFile::remove(path))
            removed << path;
    }
    return removed;
}

QStringList TDatabaseBackup::RemoveStaleTemporaries(const QString& target)
{
    // QTemporaryFile's names beside a backup: <name>.XXXXXX.tmp, six letters or digits.
    static const QRegularExpression temporary(QStringLiteral(R"(\.bak\.[A-Za-z0-9]{6}\.tmp$)"));
    const QFileInfo info(target);
    const QDateTime stale = QDateTime::currentDateTime().addSecs(-3600);
    QStringList removed;
    for (const QFileInfo& file : info.absoluteDir().entryInfoList({QStringLiteral("*.bak.*.tmp")}, QDir::Files))
        if (temporary.match(file.fileName()).hasMatch() && file.lastModified() < stale &&
            QFile::remove(file.absoluteFilePath()))
            removed << file.absoluteFilePath();
    return removed;
}

QString TDatabaseBackup::WithTrailingSeparator(const QString& dir)
{
    if (dir.isEmpty() || dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')))
        return dir;
    return dir + QDir::separator();
}

void TDatabaseBackup::SavePlan(TDatabase& db, int typeId, const QString& backDir, int keepCount)
{
    const QString dir = WithTrailingSeparator(backDir.trimmed());
    if (dir.isEmpty() && typeId != 0)
        throw TQmError(QStringLiteral("备份目录不能为空"));
    const TDBParameters params{DBParam(QStringLiteral("TypeId"), typeId), DBParam(QStringLiteral("BackDir"), dir),
                               DBParam(QStringLiteral("KeepCount"), std::clamp(keepCount, 1, kMaxKeepCount))};
    TTransaction transaction(db);
    if (db.ExecSql(QStringLiteral("update [backup] set TypeId=:TypeId, BackDir=:BackDir, KeepCount=:KeepCount"),
                   params) == 0)
        db.ExecCommand(QStringLiteral("insert into [backup](TypeId, BackDir, KeepCount) "
                                      "values(:TypeId, :BackDir, :KeepCount)"),
                       params);
    transaction.Commit();
}

QString TDatabaseBackup::AutoBackupFile(const QString& backDir, const QDate& day)
{
    return QStringLiteral("%1bak%2.bak").arg(WithTrailingSeparator(backDir), day.toString(QStringLiteral("yyyyMMdd")));
}

bool TDatabaseBackup::PlanDueOn(int typeId, const QDate& day)
{
    switch (typeId) {
    case 1:
        return true;
    case 2:
        return day.dayOfWeek() == Qt::Monday;
    case 3:
        return day.day() == 1;
    default:
        return false;
    }
}

void TDatabaseBackup::SkipNextAutoBackup(bool skip)
{
    g_skipAutoBackup = skip;
}

QString TDatabaseBackup::AutoBackup(TDatabase& db, const QDate& today)
{
    if (g_skipAutoBackup) {
        g_skipAutoBackup = false;
        return {};
    }
    const TBackupPlan plan = LoadPlan(db);
    if (!PlanDueOn(plan.TypeId, today))
        return {};
    if (plan.BackDir.trimmed().isEmpty())
        throw TQmError(QStringLiteral("备份目录为空, 没有进行自动备份"));
    const QString file = QDir::fromNativeSeparators(AutoBackupFile(plan.BackDir.trimmed(), today));
    BackupTo(db, file);
    // Daily backups would fill the disk: the newest KeepCount stay (a server's folder is the
    // server's to keep).
    if (db.Engine() != TDbEngine::SqlServer)
        PruneAutoBackups(QFileInfo(file).absolutePath(), plan.KeepCount);
    return file;
}

void TDatabaseBackup::BackupTo(TDatabase& db, const QString& fileName)
{
    if (fileName.trimmed().isEmpty())
        throw TQmError(QStringLiteral("没有指定备份文件"));
    CheckOutsideTransaction(db);
    if (db.Engine() == TDbEngine::SqlServer) {
        BackupSqlServer(db, fileName); // a path on the server's machine
        LogBackup(db, fileName);
        return;
    }
    const QString target = QFileInfo(fileName).absoluteFilePath();
    if (IsLiveDatabaseFile(db, target))
        throw TQmError(QStringLiteral("不能备份到正在使用的数据库文件: %1").arg(target));
    RemoveStaleTemporaries(target);
    switch (db.Engine()) {
    case TDbEngine::Sqlite:
        BackupSqlite(db, target);
        LogBackup(db, target);
        return;
    case TDbEngine::PostgreSql:
        BackupPostgres(db, target);
        LogBackup(db, target);
        return;
    case TDbEngine::SqlServer:
    case TDbEngine::None:
        break;
    }
    throw TQmError(QStringLiteral("没有连接数据库"));
}

int TDatabaseBackup::CheckBackupFile(TDatabase& db, const QString& fileName)
{
    if (db.Engine() == TDbEngine::SqlServer)
        return 1; // the server checks its own file when restoring
    const QFileInfo info(fileName);
    if (!info.isFile() || !info.isReadable())
        throw TQmError(QStringLiteral("备份文件不存在: %1").arg(fileName));
    if (IsLiveDatabaseFile(db, fileName))
        throw TQmError(QStringLiteral("不能从正在使用的数据库文件恢复: %1").arg(fileName));
    int version = 0;
    if (db.Engine() == TDbEngine::Sqlite)
        version = CheckSqliteFile(info.absoluteFilePath());
    else if (db.Engine() == TDbEngine::PostgreSql)
        version = CheckPostgresArchive(info.absoluteFilePath());
    return std::max(version, 1);
}

void TDatabaseBackup::RestoreFrom(TDatabase& db, const QString& fileName, bool newerAccepted)
{
    CheckOutsideTransaction(db);
    if (db.Engine() != TDbEngine::SqlServer) {
        const int version = CheckBackupFile(db, fileName);
        if (version > kSchemaVersion && !newerAccepted)
            throw TQmError(QStringLiteral("该备份是较新版本的程序做的 (数据结构版本 %1, 本程序为 %2), 没有恢复:\r\n%3")
                               .arg(version)
                               .arg(kSchemaVersion)
                               .arg(fileName));
    }
    // The database is replaced on purpose: its stamp is not checked until the new one.
    db.ForgetGeneration();
    try {
        const QFileInfo info(fileName);
        switch (db.Engine()) {
        case TDbEngine::SqlServer:
            RestoreSqlServer(db, fileName); // a path on the server's machine
            break;
        case TDbEngine::Sqlite:
            RestoreSqlite(db, info.absoluteFilePath());
            break;
        case TDbEngine::PostgreSql:
            RestorePostgres(db, info.absoluteFilePath());
            break;
        case TDbEngine::None:
            throw TQmError(QStringLiteral("没有连接数据库"));
        }
        // A new stamp: every other workstation's next save is refused until it logs in again
        // (a backup made before this program kept stamps gets the table first). An older
        // backup gets the tables and columns added since, and this program's version.
        const QList<TTableDef> all = TTextLimits::Tables().isEmpty() ? DataTables() : TTextLimits::Tables();
        TSchemaBuilder(db, all).EnsureSchema();
        RecordSchemaVersion(db);
        db.NewGeneration();
        // The restored database keeps the backup's own log, and the restore follows it.
        TChangeLog::Operation(db, TChangeLog::Action::Restore, QString(), QString(), fileName);
    } catch (...) {
        if (db.IsConnected())
            db.ReadGeneration();
        throw;
    }
}

void TDatabaseBackup::BackupSqlite(TDatabase& db, const QString& target)
{
    std::unique_ptr<QTemporaryFile> temp = TemporaryBeside(target);
    // VACUUM INTO reads the database in one read transaction: a consistent copy while other
    // connections go on writing (WAL). It runs on a connection of its own on another thread,
    // so that the windows stay painted meanwhile.
    const QString source = QFileInfo(db.DataSourceName()).absoluteFilePath();
    const QString path = QString(temp->fileName()).replace(QLatin1Char('\''), QStringLiteral("''"));
    QString error;
    std::atomic<bool> done = false;
    std::thread copier([&] {
        try {
            TSqliteFile live(source, SQLITE_OPEN_READONLY);
            char* message = nullptr;
            const QByteArray vacuum = QStringLiteral("VACUUM INTO '%1'").arg(path).toUtf8();
            if (sqlite3_exec(live.Handle(), vacuum.constData(), nullptr, nullptr, &message) != SQLITE_OK)
                error = QString::fromUtf8(message ? message : sqlite3_errmsg(live.Handle()));
            sqlite3_free(message);
        } catch (const TQmError& e) {
            error = e.Message();
        }
        done = true;
    });
    try {
        TLongWait::Until(QStringLiteral("正在备份数据库到 %1 ...").arg(QDir::toNativeSeparators(target)),
                         [&done] { return done.load(); });
    } catch (...) {
        copier.join();
        throw;
    }
    copier.join();
    if (!error.isEmpty())
        throw TQmError::WithDetails(QStringLiteral("备份失败, 没有生成备份文件."), error);
    {
        // A backup file stands on its own: no write-ahead log beside it.
        TSqliteFile copy(temp->fileName(), SQLITE_OPEN_READWRITE);
        sqlite3_exec(copy.Handle(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    }
    PutInPlace(*temp, target);
}

void TDatabaseBackup::RestoreSqlite(TDatabase& db, const QString& fileName)
{
    TSqliteFile source(fileName, SQLITE_OPEN_READONLY); // checked by CheckBackupFile

    // A fresh session of the connection holds no statements that would keep the copy out.
    db.SetConnected(false);
    db.SetConnected(true);
    sqlite3* live = SqliteHandle(db);
    // A backup with another page size replaces the live one's only outside WAL mode (a WAL
    // database cannot change its page size): for the copy the database leaves WAL mode,
    // which it can only while no other connection uses it.
    const auto pageSize = [](sqlite3* handle) {
        sqlite3_stmt* stmt = nullptr;
        int size = 0;
        if (sqlite3_prepare_v2(handle, "PRAGMA page_size", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            size = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        return size;
    };
    const int sourcePage = pageSize(source.Handle());
    const int livePage = pageSize(live);
    if (sourcePage != livePage) {
        sqlite3_stmt* stmt = nullptr;
        QString mode;
        if (sqlite3_prepare_v2(live, "PRAGMA journal_mode=DELETE", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            throw TQmError(
                QStringLiteral("备份文件的页大小 (%1 字节) 与当前数据库 (%2 字节) 不同, 恢复时需要独占数据库, "
                               "但还有其他程序或工作站在使用它. 请关闭它们后再恢复; 数据库没有改变.")
                    .arg(sourcePage)
                    .arg(livePage));
    }
    sqlite3_backup* backup = sqlite3_backup_init(live, "main", source.Handle(), "main");
    if (!backup)
        throw TQmError::WithDetails(QStringLiteral("恢复失败, 数据库没有改变."),
                                    QString::fromUtf8(sqlite3_errmsg(live)));
    // Copied a slice at a time, so that the windows stay painted between slices.
    int rc = SQLITE_OK;
    TLongWait::Until(QStringLiteral("正在从 %1 恢复数据库 ...").arg(QDir::toNativeSeparators(fileName)), [&] {
        QElapsedTimer slice;
        slice.start();
        while (slice.elapsed() < 50) {
            rc = sqlite3_backup_step(backup, 256);
            if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                return true;
        }
        return false;
    });
    sqlite3_backup_finish(backup);
    const QString error = QString::fromUtf8(sqlite3_errmsg(live));
    db.SetConnected(false);
    db.SetConnected(true);
    if (rc != SQLITE_DONE)
        throw TQmError::WithDetails(QStringLiteral("恢复失败."), error);
}

void TDatabaseBackup::BackupPostgres(TDatabase& db, const QString& target)
{
    std::unique_ptr<QTemporaryFile> temp = TemporaryBeside(target);
    const TConnectionString info = TConnectionString::Parse(db.ConnectionString());
    const TToolRun run = RunServerTool(
        db, QStringLiteral("pg_dump"),
        {QStringLiteral("-Fc"), QStringLiteral("-d"), info.database, QStringLiteral("-f"), temp->fileName()},
        QStringLiteral("正在备份数据库 %1 到 %2 ...").arg(info.database, QDir::toNativeSeparators(target)));
    if (!run.error.isEmpty())
        throw TQmError::WithDetails(QStringLiteral("备份失败, 没有生成备份文件."), run.error);
    PutInPlace(*temp, target);
}

void TDatabaseBackup::RestorePostgres(TDatabase& db, const QString& fileName)
{
    const auto [schema, tables] = PostgresArchiveTables(fileName);

    const TConnectionString info = TConnectionString::Parse(db.ConnectionString());
    db.SetConnected(false); // its prepared statements name tables the restore replaces
    // One transaction: a failure leaves the database as it was.
    const TToolRun run = RunServerTool(
        db, QStringLiteral("pg_restore"),
        {QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--single-transaction"),
         QStringLiteral("--no-owner"), QStringLiteral("--no-acl"), QStringLiteral("-d"), info.database, fileName},
        QStringLiteral("正在从 %1 恢复数据库 %2 ...").arg(QDir::toNativeSeparators(fileName), info.database));
    db.SetConnected(true);
    if (!run.error.isEmpty())
        throw TQmError::WithDetails(QStringLiteral("恢复失败, 数据库没有改变."), run.error);
    // Tables made after the backup (a salary set's own table) go, so the database is the backup's.
    QSet<QString> restored;
    for (const QString& t : std::as_const(tables))
        restored.insert(t.toLower());
    QStringList extra;
    QSqlQuery q = db.OpenQuery(QStringLiteral("select tablename from pg_tables where schemaname=:SchemaName"),
                               {DBParam(QStringLiteral("SchemaName"), schema)});
    while (q.next())
        if (!restored.contains(q.value(0).toString().toLower()))
            extra << q.value(0).toString();
    if (extra.isEmpty())
        return;
    TTransaction transaction(db);
    for (const QString& t : std::as_const(extra)) {
        QSqlQuery drop(db.Connection());
        const QString name = QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\""));
        if (!drop.exec(QStringLiteral("drop table \"%1\".\"%2\"")
                           .arg(QString(schema).replace(QLatin1Char('"'), QStringLiteral("\"\"")), name)))
            throw TQmError::WithDetails(QStringLiteral("恢复失败, 数据库没有改变."), drop.lastError().text());
    }
    transaction.Commit();
}

namespace {

QString Bracketed(QString name)
{
    return QLatin1Char('[') + name.replace(QLatin1Char(']'), QStringLiteral("]]")) + QLatin1Char(']');
}

QString Quoted(QString text)
{
    return QStringLiteral("N'") + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Runs a server statement and reads every result it gives (a backup reports its progress as
// results; the statement is finished only when they are all read). Returns the first row's
// values of the first result set.
QVariantList RunDrained(TDatabase& db, const QString& sql)
{
    QSqlQuery q(db.Connection());
    if (!q.exec(sql))
        throw TQmError(q.lastError().text() + QStringLiteral("\r\n") + sql);
    QVariantList first;
    do {
        while (q.isSelect() && q.next())
            if (first.isEmpty())
                for (int i = 0; i < q.record().count(); ++i)
                    first << q.value(i);
    } while (q.nextResult());
    if (q.lastError().isValid())
        throw TQmError(q.lastError().text() + QStringLiteral("\r\n") + sql);
    return first;
}

QString CurrentDatabase(TDatabase& db)
{
    const QString name = RunDrained(db, QStringLiteral("select db_name()")).value(0).toString();
    if (name.isEmpty())
        throw TQmError(QStringLiteral("无法取得当前数据库的名称"));
    return name;
}

} // namespace

void TDatabaseBackup::BackupSqlServer(TDatabase& db, const QString& fileName)
{
    RunDrained(db, QStringLiteral("backup database %1 to disk=%2 WITH FORMAT")
                       .arg(Bracketed(CurrentDatabase(db)), Quoted(fileName)));
}

void TDatabaseBackup::RestoreSqlServer(TDatabase& db, const QString& fileName)
{
    const QString name = CurrentDatabase(db);
    // The file must be a readable backup of this very database before anything is replaced.
    RunDrained(db, QStringLiteral("restore verifyonly from disk=%1").arg(Quoted(fileName)));
    QSqlQuery header(db.Connection());
    if (!header.exec(QStringLiteral("restore headeronly from disk=%1").arg(Quoted(fileName))) || !header.next() ||
        header.value(QStringLiteral("DatabaseName")).toString().compare(name, Qt::CaseInsensitive) != 0)
        throw TQmError(kNotOurs.arg(fileName));
    while (header.next() || header.nextResult()) {
    }
    header = QSqlQuery();
    RunDrained(db, QStringLiteral("use master"));
    try {
        RunDrained(db, QStringLiteral("restore database %1 from disk=%2").arg(Bracketed(name), Quoted(fileName)));
    } catch (...) {
        RunDrained(db, QStringLiteral("use %1").arg(Bracketed(name)));
        throw;
    }
    RunDrained(db, QStringLiteral("use %1").arg(Bracketed(name)));
}
