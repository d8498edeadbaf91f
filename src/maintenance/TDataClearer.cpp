/*
 * These functions build and run the delete statements that empty the database, and find the safety
 * backups taken before a clearing. Statements walks the table definitions from TTextLimits::Tables
 * pass by pass. Clear runs those statements, a change-log entry and a new generation in one
 * transaction. SafetyFolder, FallbackFolder and SafetyBackup choose where a backup goes and give
 * it a fresh name. SafetyBackups lists those files.
 */
#include "maintenance/TDataClearer.h"

#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTextLimits.h"
#include "data/TTransaction.h"
#include "maintenance/TDatabaseBackup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>

namespace {

bool HasTable(TDatabase& db, const QString& table)
{
    // Table names are compared ignoring case.
    return db.Connection().tables().contains(table, Qt::CaseInsensitive);
}

} // namespace

QStringList TDataClearer::Statements(TDatabase& db, Range range)
{
    // Each subsystem says which of its tables clearing empties; the later tables of the list
    // go first (they are the ones that name the earlier ones' rows).
    QStringList statements;
    // Details always runs first. Range::All adds the People pass after it, so detail tables are
    // emptied before person and department tables.
    QList<TTableDef::Clearing> passes{TTableDef::Clearing::Details};
    if (range == Range::All)
        passes << TTableDef::Clearing::People;
    const QList<TTableDef>& tables = TTextLimits::Tables();
    for (TTableDef::Clearing pass : passes)
        for (auto t = tables.crbegin(); t != tables.crend(); ++t) {
            if (t->clearing != pass)
                continue;
            // The third space-separated word of each extra statement is taken as its table
            // ("delete from X" gives X). Statements on a table the database lacks are left out.
            if (t->clearFirst)
                for (const QString& statement : t->clearFirst(db))
                    if (HasTable(db, statement.section(QLatin1Char(' '), 2, 2)))
                        statements << statement;
            statements << QStringLiteral("delete from %1").arg(t->name); // the schema made it: a failure is real
        }
    return statements;
}

void TDataClearer::Clear(TDatabase& db, Range range)
{
    TTransaction transaction(db);
    for (const QString& statement : Statements(db, range))
        db.ExecCommand(statement);
    // The log entry is in the same transaction, so it commits or rolls back with the deletes.
    TChangeLog::Operation(db, TChangeLog::Action::Clearing, QString(), QString(),
                          range == Range::All ? QStringLiteral("清除全部人员与资料") : QStringLiteral("清除明细资料"));
    db.NewGeneration(); // other workstations' next saves are refused until they log in again
    transaction.Commit();
}

QString TDataClearer::SafetyFolder(TDatabase& db, const QString& fallback)
{
    const QString dir = TDatabaseBackup::LoadPlan(db).BackDir.trimmed();
    // A plan directory that is blank or not an existing folder gives the fallback instead.
    return dir.isEmpty() || !QFileInfo(QDir::fromNativeSeparators(dir)).isDir() ? fallback
                                                                                : QDir::fromNativeSeparators(dir);
}

QString TDataClearer::SafetyBackup(TDatabase& db, const QString& folder)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw TQmError(QStringLiteral("备份目录不存在: %1").arg(QDir::toNativeSeparators(folder)));
    const QDir dir(folder);
    // The stamp is to the second. A second clearing in the same second gets "-2", then "-3", until
    // no file has the name.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString file = dir.filePath(QStringLiteral("clear%1.bak").arg(stamp));
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = dir.filePath(QStringLiteral("clear%1-%2.bak").arg(stamp).arg(n));
    TDatabaseBackup::BackupTo(db, file);
    return file;
}

QString TDataClearer::FallbackFolder()
{
    // With no writable app data location the home folder is used. The folder is created when
    // missing.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    QDir().mkpath(folder);
    return folder;
}

QStringList TDataClearer::SafetyBackups(TDatabase& db)
{
    // Only names built like SafetyBackup's, 14 digits with an optional "-n", count as clearing
    // backups.
    static const QRegularExpression ours(QStringLiteral(R"(^clear\d{14}(-\d+)?\.bak$)"));
    // When the plan names no usable directory both entries are the same folder, and
    // removeDuplicates keeps it from being read twice.
    QStringList folders{SafetyFolder(db, FallbackFolder()), FallbackFolder()};
    folders.removeDuplicates();
    QFileInfoList found;
    QStringList seen;
    for (const QString& folder : folders)
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("clear*.bak")}, QDir::Files))
            if (ours.match(file.fileName()).hasMatch() && !seen.contains(file.canonicalFilePath())) {
                seen << file.canonicalFilePath();
                found << file;
            }
    // The name carries the moment of the clearing.
    std::sort(found.begin(), found.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() > b.fileName(); });
    QStringList files;
    for (const QFileInfo& file : found)
        files << file.absoluteFilePath();
    return files;
}
