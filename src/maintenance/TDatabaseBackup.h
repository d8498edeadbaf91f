#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TDatabase;

// The backup plan (table [backup]): 0 none, 1 at every exit, 2 on Mondays, 3 on the first
// of a month; the directory is kept with a trailing separator.
struct TBackupPlan
{
    int TypeId = 0;
    QString BackDir;
};

// Backs the connected database up into one file and restores it from one (SQLite: VACUUM
// INTO on a connection of its own and the online backup API; PostgreSQL: pg_dump and
// pg_restore; SQL Server: its backup and restore statements); the live database file is
// never copied byte by byte. The windows stay painted while it runs (TLongWait). Errors
// raise TQmError, with the tool's or driver's text as details.
class TDatabaseBackup
{
public:
    static TBackupPlan LoadPlan(TDatabase& db);
    // Updates the plan row, inserting it when there is none; the directory gets a trailing
    // separator. An empty directory is refused.
    static void SavePlan(TDatabase& db, int typeId, const QString& backDir);
    static QString WithTrailingSeparator(const QString& dir);
    // "<dir>bak<yyyymmdd>.bak"
    static QString AutoBackupFile(const QString& backDir, const QDate& day);
    // Whether the plan backs up on that day.
    static bool PlanDueOn(int typeId, const QDate& day);

    // Writes a complete copy of the database to a temporary name beside the file and puts it
    // in place of the file only when it is whole.
    static void BackupTo(TDatabase& db, const QString& fileName);
    // Replaces the database's content with the file's, after checking that the file is a
    // database of this program (anything else is refused and the database stays as it was).
    // The connection is opened again afterwards.
    static void RestoreFrom(TDatabase& db, const QString& fileName);
    // The checks of RestoreFrom alone: raises when the file is not a database of this program
    // that can replace the connected one.
    static void CheckBackupFile(TDatabase& db, const QString& fileName);
    // Backs up by the stored plan into the plan's directory; the file of the day is replaced.
    // Returns the file written, or empty when the plan made none. Skipped once after
    // SkipNextAutoBackup (a restart after a restore or a data clearing).
    static QString AutoBackup(TDatabase& db, const QDate& today = QDate::currentDate());
    static void SkipNextAutoBackup(bool skip = true);

    // Tables that every database of this program holds.
    static QStringList SignatureTables();

private:
    static void BackupSqlite(TDatabase& db, const QString& target);
    static void RestoreSqlite(TDatabase& db, const QString& fileName);
    static void BackupPostgres(TDatabase& db, const QString& target);
    static void RestorePostgres(TDatabase& db, const QString& fileName);
    // SQL Server: the server's own statements on paths of the server's machine.
    static void BackupSqlServer(TDatabase& db, const QString& fileName);
    static void RestoreSqlServer(TDatabase& db, const QString& fileName);
};
