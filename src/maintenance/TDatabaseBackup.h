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
    int KeepCount = 30; // automatic backups kept in BackDir
};

// Backs the connected database up into one file and restores it from one (SQLite: VACUUM
// INTO on a connection of its own and the online backup API; PostgreSQL: pg_dump and
// pg_restore; SQL Server: its backup and restore statements); the live database file is
// never copied byte by byte. The windows stay painted while it runs (TLongWait). Errors
// raise TQmError, with the tool's or driver's text as details.
class TDatabaseBackup
{
public:
    static constexpr int kDefaultKeepCount = 30;
    static constexpr int kMaxKeepCount = 999;

    static TBackupPlan LoadPlan(TDatabase& db);
    // Updates the plan row, inserting it when there is none; the directory gets a trailing
    // separator. An empty directory is refused; keepCount is held to 1..kMaxKeepCount.
    static void SavePlan(TDatabase& db, int typeId, const QString& backDir, int keepCount = kDefaultKeepCount);
    static QString WithTrailingSeparator(const QString& dir);
    // "<dir>bak<yyyymmdd>.bak"
    static QString AutoBackupFile(const QString& backDir, const QDate& day);
    // Whether the plan backs up on that day.
    static bool PlanDueOn(int typeId, const QDate& day);

    // Writes a complete copy of the database to a temporary name beside the file and puts it
    // in place of the file only when it is whole. Temporaries that an earlier backup to the
    // same folder left (killed halfway) are removed first.
    static void BackupTo(TDatabase& db, const QString& fileName);
    // Replaces the database's content with the file's, after checking that the file is a
    // database of this program (anything else is refused and the database stays as it was);
    // a backup of a newer program is restored only with newerAccepted. The connection is
    // opened again afterwards.
    static void RestoreFrom(TDatabase& db, const QString& fileName, bool newerAccepted = false);
    // The checks of RestoreFrom alone: raises when the file is not a database of this program
    // that can replace the connected one (the signature tables, and every column its schema
    // version should have in the tables it holds). Returns the schema version the backup
    // records (1 for a backup made before versions were recorded).
    static int CheckBackupFile(TDatabase& db, const QString& fileName);
    // The schema version this program writes.
    static int SchemaVersion();
    // Backs up by the stored plan into the plan's directory; the file of the day is replaced
    // and only the newest KeepCount files of the automatic naming (bak<yyyymmdd>.bak) stay.
    // Returns the file written, or empty when the plan made none. Skipped once after
    // SkipNextAutoBackup (a restart after a restore or a data clearing).
    static QString AutoBackup(TDatabase& db, const QDate& today = QDate::currentDate());
    static void SkipNextAutoBackup(bool skip = true);

    // Tables that every database of this program holds.
    static QStringList SignatureTables();

    // Deletes the automatic backups (bak<yyyymmdd>.bak) in the folder but the newest keep;
    // other files are never touched. Returns the files deleted.
    static QStringList PruneAutoBackups(const QString& folder, int keep);
    // Deletes the temporaries of earlier backups to target's folder (<name>.XXXXXX.tmp beside
    // a .bak) not written to for an hour: a backup that was killed halfway.
    static QStringList RemoveStaleTemporaries(const QString& target);

private:
    static void BackupSqlite(TDatabase& db, const QString& target);
    static void RestoreSqlite(TDatabase& db, const QString& fileName);
    static void BackupPostgres(TDatabase& db, const QString& target);
    static void RestorePostgres(TDatabase& db, const QString& fileName);
    // SQL Server: the server's own statements on paths of the server's machine.
    static void BackupSqlServer(TDatabase& db, const QString& fileName);
    static void RestoreSqlServer(TDatabase& db, const QString& fileName);
};
