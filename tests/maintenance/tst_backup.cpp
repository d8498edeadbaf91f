/*
 * Tests for backup, restore, the backup plan, automatic backups and data clearing, run once for
 * each engine that TTestDatabase offers where a slot takes the engine column. Each slot connects
 * AppDatabase afresh to its engine, fills it through TSampleData, drives TDatabaseBackup or
 * TDataClearer, and then checks what the database holds through StoredText and StoredRowCount. A
 * failure of the code under test is caught as message text by ErrorOf, so a refusal is checked as
 * a non-empty or matching message. Files go into a QTemporaryDir that belongs to each slot, so
 * every slot starts with an empty folder.
 */
#include "data/TConnectionString.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "maintenance/TDataClearer.h"
#include "maintenance/TDatabaseBackup.h"
#include "personnel/TSampleData.h"
#include "support/ErrorOf.h"
#include "support/StoredValues.h"
#include "support/TTestDatabase.h"
#include "support/TestBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The tests read a non-empty result as the employee row being there, and an empty one as it being
// gone.
QString NameOf(int id)
{
    return StoredText(QStringLiteral("select Name from employee where Id=:Id"), {DBParam("Id", id)});
}

} // namespace

class tst_Backup : public QObject
{
    Q_OBJECT

private slots:
    // One row per engine; roundTrip fetches it as the engine column.
    void roundTrip_data() { TTestDatabase::AddEngineRows(); }
    // A backup holds the data of the moment; a restore brings exactly that back, also what
    // was added, changed or removed after it (a salary set's table made later included).
    void roundTrip()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        TSampleData::Generate(db, {20, 1, 0});
        const QString name3 = NameOf(3);
        QTemporaryDir dir;
        // The file name has a space and non-ASCII characters, so the backup and restore paths must
        // carry such names unchanged.
        const QString file = dir.filePath(QStringLiteral("备份 one.bak"));

        std::unique_ptr<QSqlDatabase> writer;
        const QString writerName = QStringLiteral("backup-writer");
        if (engine == QLatin1String("sqlite")) {
            // Another connection holds an uncommitted write while the backup reads (WAL).
            writer = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), writerName));
            writer->setDatabaseName(db.DataSourceName());
            QVERIFY(writer->open());
            QSqlQuery w(*writer);
            // On SQLite, begin immediate takes the write lock at once, so the writer's update
            // below is still uncommitted while BackupTo reads the database.
            QVERIFY(w.exec(QStringLiteral("begin immediate")));
            QVERIFY(w.exec(QStringLiteral("update employee set Name='写入中' where Id=3")));
        }
        // The restore below brings back name3 and not the writer's value, so the backup holds only
        // committed data, and it finishes even though another connection holds the write lock.
        TDatabaseBackup::BackupTo(db, file);
        if (writer) {
            QSqlQuery w(*writer);
            QVERIFY(w.exec(QStringLiteral("commit")));
            // The query is dropped before close and removeDatabase, because Qt warns about a
            // connection that is removed while a query still uses it.
            w = QSqlQuery();
            writer->close();
            writer.reset();
            QSqlDatabase::removeDatabase(writerName);
            // The writer's commit reached the live database, so taking the backup neither blocked
            // nor lost the concurrent write.
            QCOMPARE(NameOf(3), QStringLiteral("写入中"));
        }
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left

        // After the backup, one row is changed, one employee is removed (its empjoin rows first)
        // and a table is added. The restore must undo all three.
        db.ExecSql(QStringLiteral("update employee set Name='改过' where Id=3"));
        db.ExecSql(QStringLiteral("delete from empjoin where EmpId=5"));
        db.ExecSql(QStringLiteral("delete from employee where Id=5"));
        db.ExecSql(QStringLiteral("create table gz_accoutable99 (Id integer primary key)"));

        TDatabaseBackup::RestoreFrom(db, file);
        QVERIFY(db.IsConnected());
        QCOMPARE(NameOf(3), name3);
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), 20);
        QCOMPARE(StoredRowCount(QStringLiteral("empjoin")), 20);
        QVERIFY(!NameOf(5).isEmpty());
        // The name is compared without case because PostgreSQL folds unquoted identifiers to lower
        // case.
        QVERIFY(!db.Connection().tables().contains(QStringLiteral("gz_accoutable99"), Qt::CaseInsensitive));
        // The restored database takes new rows.
        db.ExecSql(QStringLiteral("update employee set Name='又改' where Id=4"));
        QCOMPARE(NameOf(4), QStringLiteral("又改"));
    }

    // A restore or a data clearing on one workstation: the other's next save is refused, and
    // nothing is written, until it logs in again; the first goes on saving.
    void savesRefusedAfterTheDatabaseWasReplaced_data()
    {
        // Each engine gets two rows: one that replaces the database by a restore, and one that
        // replaces it by clearing all data.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("restore");
        for (const QString& engine : TTestDatabase::Engines()) {
            QTest::addRow("%s restore", qPrintable(engine)) << engine << true;
            QTest::addRow("%s clearing", qPrintable(engine)) << engine << false;
        }
    }
    void savesRefusedAfterTheDatabaseWasReplaced()
    {
        QFETCH(QString, engine);
        QFETCH(bool, restore);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        TSampleData::Generate(db, {20, 1, 0});
        // The generation read here is the one a workstation holds after logging in; other reads
        // the same value, as the check below confirms.
        db.ReadGeneration();
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("one.bak"));
        TDatabaseBackup::BackupTo(db, file);
        TDatabase other;
        QVERIFY(other.Connect(db.ConnectionString()));
        other.ReadGeneration();
        QCOMPARE(other.Generation(), db.Generation());
        if (engine == QLatin1String("postgresql")) {
            // The other workstation runs in this process: only a foreign session counts (the
            // backup tool's session and an earlier row's end as their processes go, not at once).
            QTRY_COMPARE_WITH_TIMEOUT(db.OtherSessions(), 0, 10000);
            // The foreign connection is built from the parsed connection string, so it opens the
            // same database as db, but outside any TDatabase.
            QSqlDatabase foreign = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("foreign"));
            const TConnectionString info = TConnectionString::Parse(db.ConnectionString());
            foreign.setHostName(info.dataSource);
            foreign.setPort(info.port);
            foreign.setDatabaseName(info.database);
            foreign.setUserName(info.user);
            QVERIFY(foreign.open());
            QCOMPARE(db.OtherSessions(), 1);
            foreign.close();
            // The handle is reset before removeDatabase so that no copy still refers to the
            // connection when it is removed.
            foreign = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        }

        if (restore)
            TDatabaseBackup::RestoreFrom(db, file);
        else
            TDataClearer::Clear(db, TDataClearer::Range::All);
        // Both the restore and the clearing change the stored generation, so other's remembered
        // generation is now out of date.
        QVERIFY(db.Generation() != other.Generation());
        const int before = StoredRowCount(QStringLiteral("employee"));
        // The update and the insert run in one transaction; the refusal must stop both, and
        // ErrorOf returns the message it raised.
        const QString refusal = ErrorOf([&] {
            TTransaction transaction(other);
            other.ExecSql(QStringLiteral("update employee set Name='旧窗口' where Id=3"));
            other.ExecSql(QStringLiteral("insert into employee(Id, Name) values (900, '旧窗口')"));
            transaction.Commit();
        });
        QCOMPARE(refusal, QString::fromUtf8(TDatabase::kDatabaseReplaced));
        // After the refusal, other is back at transaction level 0, so no transaction is left open
        // on that workstation.
        QCOMPARE(other.TransLevel(), 0);
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), before);
        QVERIFY(NameOf(3) != QStringLiteral("旧窗口"));
        // The workstation that replaced it saves; the other does after logging in again.
        {
            TTransaction transaction(db);
            db.ExecSql(QStringLiteral("insert into employee(Id, Name) values (901, '恢复后')"));
            transaction.Commit();
        }
        // Reading the generation again stands for logging in again. The count then rises by two:
        // row 901 from db and row 902 from other.
        other.ReadGeneration();
        TTransaction transaction(other);
        other.ExecSql(QStringLiteral("insert into employee(Id, Name) values (902, '重新登陆')"));
        transaction.Commit();
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), before + 2);
    }

    void refusesForeignFiles_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        for (const QString& engine : TTestDatabase::Engines())
            for (const char* kind : {"text", "sqlite", "empty", "live"}) {
                // The live kind points at the database's own file, so it exists only for SQLite.
                if (engine != QLatin1String("sqlite") && QByteArray(kind) == "live")
                    continue;
                QTest::newRow(qPrintable(engine + QLatin1Char('-') + QLatin1String(kind))) << engine << kind;
            }
    }
    // A file that is not a backup of this program is refused and the database stays as it was.
    void refusesForeignFiles()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        TSampleData::Generate(db, {6, 1, 0});
        QTemporaryDir dir;
        QString file = dir.filePath(QStringLiteral("x.bak"));
        if (kind == QLatin1String("text")) {
            // The text begins with the signature of a pg_dump custom archive and also holds
            // SQLite's header string, so looking at the first bytes alone is not enough to refuse
            // it.
            QVERIFY(WriteFile(file, "PGDMP SQLite format 3 this is only a text\n"));
        } else if (kind == QLatin1String("empty")) {
            QVERIFY(WriteFile(file, QByteArray()));
        } else if (kind == QLatin1String("sqlite")) {
            // This is a real SQLite database with an employee table, but it lacks the rest of this
            // program's schema.
            const QString name = QStringLiteral("foreign-db");
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                other.setDatabaseName(file);
                QVERIFY(other.open());
                QSqlQuery q(other);
                QVERIFY(q.exec(QStringLiteral("create table employee (Id integer, Name text)")));
                QVERIFY(q.exec(QStringLiteral("insert into employee values (1, 'x')")));
                other.close();
            }
            QSqlDatabase::removeDatabase(name);
        } else {
            // This is the file that the connected database itself uses.
            file = db.DataSourceName();
        }
        const QString message = ErrorOf([&] { TDatabaseBackup::RestoreFrom(db, file); });
        QVERIFY2(!message.isEmpty(), "the file was restored");
        // After each refusal, db is still connected and still holds all 6 generated employees.
        QVERIFY(db.IsConnected());
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), 6);
        QVERIFY(!NameOf(6).isEmpty());
    }

    void plan_data() { TTestDatabase::AddEngineRows(); }
    // The plan is stored with a trailing separator, inserted when its row is missing; the
    // automatic backup follows it day by day and replaces the file of the day.
    void plan()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        QTemporaryDir dir;
        // The plan row is removed so that SavePlan has to insert it rather than update it.
        db.ExecSql(QStringLiteral("delete from [backup]"));
        TDatabaseBackup::SavePlan(db, 2, dir.path());
        TBackupPlan plan = TDatabaseBackup::LoadPlan(db);
        QCOMPARE(plan.TypeId, 2);
        QCOMPARE(plan.BackDir, dir.path() + QLatin1Char('/'));
        // A blank directory is refused, and the plan stored before it stays unchanged, as the next
        // line checks.
        QVERIFY(!ErrorOf([&] { TDatabaseBackup::SavePlan(db, 1, QStringLiteral("  ")); }).isEmpty());
        QCOMPARE(TDatabaseBackup::LoadPlan(db).TypeId, 2);

        // Traced through the checks below: type 2 makes a backup on Monday 14 but not on Tuesday
        // 15; type 3 makes none on the 14th but one on the 1st; type 1 makes one on Tuesday. The
        // file name is bak followed by yyyyMMdd, as in bak20261214.bak.
        const QDate tuesday(2026, 12, 15), monday(2026, 12, 14), first(2026, 12, 1);
        QVERIFY(TDatabaseBackup::AutoBackup(db, tuesday).isEmpty());
        QCOMPARE(TDatabaseBackup::AutoBackup(db, monday), dir.filePath(QStringLiteral("bak20261214.bak")));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("bak20261214.bak"))));
        TDatabaseBackup::SavePlan(db, 3, dir.path() + QLatin1Char('/'));
        QVERIFY(TDatabaseBackup::AutoBackup(db, monday).isEmpty());
        QVERIFY(!TDatabaseBackup::AutoBackup(db, first).isEmpty());

        // Two exits on one day: one file, holding the later state.
        TDatabaseBackup::SavePlan(db, 1, dir.path());
        TSampleData::Generate(db, {3, 1, 0});
        // Both backups on the 15th write the same file bak20261215.bak. The restore yields 后来, so
        // the second backup replaced the first.
        TDatabaseBackup::AutoBackup(db, tuesday);
        db.ExecSql(QStringLiteral("update employee set Name='后来' where Id=2"));
        TDatabaseBackup::AutoBackup(db, tuesday);
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*20261215*")}, QDir::Files).size(), 1);
        db.ExecSql(QStringLiteral("update employee set Name='再后来' where Id=2"));
        TDatabaseBackup::RestoreFrom(db, dir.filePath(QStringLiteral("bak20261215.bak")));
        QCOMPARE(NameOf(2), QStringLiteral("后来"));

        // Skipped once after a restart was asked for.
        TDatabaseBackup::SkipNextAutoBackup();
        QVERIFY(TDatabaseBackup::AutoBackup(db, tuesday).isEmpty());
        QVERIFY(!TDatabaseBackup::AutoBackup(db, tuesday).isEmpty());
    }

    void keepsTheNewestAutomaticBackups_data() { TTestDatabase::AddEngineRows(); }
    // Daily backups keep the newest KeepCount files of their own naming; other files in the
    // folder stay. A temporary that a killed backup left (untouched for an hour) goes at the
    // next backup; one being written now stays.
    void keepsTheNewestAutomaticBackups()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        QTemporaryDir dir;
        // 30 is the KeepCount that LoadPlan gives before any count has been saved.
        QCOMPARE(TDatabaseBackup::LoadPlan(db).KeepCount, 30);
        TDatabaseBackup::SavePlan(db, 1, dir.path(), 3);
        QCOMPARE(TDatabaseBackup::LoadPlan(db).KeepCount, 3);
        // The helper writes one byte and then sets the modification time hoursOld hours back. That
        // age decides whether a temporary counts as left behind.
        const auto touch = [&dir](const QString& name, int hoursOld) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.flush(); // before the time is set, or the write would set it again
            f.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursOld), QFileDevice::FileModificationTime);
        };
        // These four files and the new bak20261210.bak make five files of the automatic naming.
        // With a KeepCount of 3, 1201 and 1202 go and 1203, 1204 and 1210 stay.
        for (const char* old : {"bak20261201.bak", "bak20261202.bak", "bak20261203.bak", "bak20261204.bak"})
            touch(QLatin1String(old), 0);
        // Each of these names differs from bak plus eight digits plus .bak, so the cleanup leaves
        // them alone.
        const QStringList others{QStringLiteral("bak2026.bak"), QStringLiteral("mybak20261201.bak"),
                                 QStringLiteral("clear20261201120000.bak"), QStringLiteral("bak20261201.bak.old"),
                                 QStringLiteral("bak20261201.txt")};
        for (const QString& name : others)
            touch(name, 0);
        // The 5-hour and 2-hour temporaries are past the hour and are removed. The fresh one
        // stays, and notes.tmp stays because its name is not that of a backup's temporary.
        touch(QStringLiteral("bak20261205.bak.Ab12Cd.tmp"), 5); // killed
        touch(QStringLiteral("hand.bak.Zz99Yy.tmp"), 2);        // killed, a backup made by hand
        touch(QStringLiteral("bak20261206.bak.Fresh1.tmp"), 0); // another workstation's, running
        touch(QStringLiteral("notes.tmp"), 5);

        QCOMPARE(TDatabaseBackup::AutoBackup(db, QDate(2026, 12, 10)), dir.filePath(QStringLiteral("bak20261210.bak")));
        QStringList expected{QStringLiteral("bak20261203.bak"), QStringLiteral("bak20261204.bak"),
                             QStringLiteral("bak20261210.bak"), QStringLiteral("bak20261206.bak.Fresh1.tmp"),
                             QStringLiteral("notes.tmp")};
        expected << others;
        expected.sort();
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        left.sort();
        QCOMPARE(left, expected);
        // The newest backup is whole and restores.
        TDatabaseBackup::RestoreFrom(db, dir.filePath(QStringLiteral("bak20261210.bak")));
        // A KeepCount of 3 after the restore shows that the plan row travels inside the backup.
        QCOMPARE(TDatabaseBackup::LoadPlan(db).KeepCount, 3);
    }

    void restoreChecksWhatTheBackupHolds_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        for (const QString& engine : TTestDatabase::Engines())
            for (const char* kind : {"renamed column", "newer version", "before versions"})
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(kind))) << engine << kind;
        // Only SQLite gets a page-size row, because only there is the backup file itself edited.
        QTest::newRow("sqlite other page size") << QStringLiteral("sqlite") << QStringLiteral("page size");
    }
    // A backup lacking a column the program needs (employee.Name renamed) is refused, naming
    // it; one of a newer program is restored only when the user accepts; one made before
    // versions were recorded (no dbversion, no backup.KeepCount) is restored and brought up to
    // date; a sound SQLite backup with another page size is restored.
    void restoreChecksWhatTheBackupHolds()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        TSampleData::Generate(db, {6, 1, 0});
        const QString name2 = NameOf(2);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("x.bak"));
        const bool sqlite = engine == QLatin1String("sqlite");
        // The change is made in the backup file (SQLite) or in the database around the backup
        // (PostgreSQL: the archive cannot be edited).
        QStringList change;
        if (kind == QLatin1String("renamed column")) {
            change << QStringLiteral("alter table employee rename column Name to FullName");
        } else if (kind == QLatin1String("newer version")) {
            change << QStringLiteral("update dbversion set Version=99");
        } else if (kind == QLatin1String("before versions")) {
            change << QStringLiteral("drop table dbversion")
                   << QStringLiteral("alter table backup drop column KeepCount");
        }
        // PostgreSQL archives cannot be edited, so the change is made live before BackupTo. A
        // fresh connect and new sample data then give a sound database to restore over.
        if (!sqlite) {
            for (const QString& sql : change)
                db.ExecCommand(sql);
            TDatabaseBackup::BackupTo(db, file);
            TTestDatabase::ConnectFresh(db, engine);
            TSampleData::Generate(db, {6, 1, 0});
        } else {
            TDatabaseBackup::BackupTo(db, file);
            const QString name = QStringLiteral("backup-edit");
            {
                QSqlDatabase copy = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
                copy.setDatabaseName(file);
                QVERIFY(copy.open());
                QSqlQuery q(copy);
                for (const QString& sql : change)
                    QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
                if (kind == QLatin1String("page size")) {
                    QVERIFY(q.exec(QStringLiteral("pragma page_size=8192")));
                    QVERIFY(q.exec(QStringLiteral("vacuum")));
                    QVERIFY(q.exec(QStringLiteral("pragma page_size")) && q.next() && q.value(0).toInt() == 8192);
                }
                copy.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
        // Id 2 is marked so that a successful restore shows as the name returning to name2.
        db.ExecSql(QStringLiteral("update employee set Name='恢复前' where Id=2"));

        if (kind == QLatin1String("renamed column")) {
            const QString message = ErrorOf([&] { TDatabaseBackup::RestoreFrom(db, file); });
            QVERIFY2(message.contains(QStringLiteral("employee.Name")), qPrintable(message));
            QCOMPARE(NameOf(2), QStringLiteral("恢复前"));
        } else if (kind == QLatin1String("newer version")) {
            // CheckBackupFile reports the version stored in the backup, here the 99 written into
            // dbversion.
            QCOMPARE(TDatabaseBackup::CheckBackupFile(db, file), 99);
            const QString message = ErrorOf([&] { TDatabaseBackup::RestoreFrom(db, file); });
            QVERIFY2(message.contains(QStringLiteral("较新版本")), qPrintable(message));
            QCOMPARE(NameOf(2), QStringLiteral("恢复前"));
            // The third argument accepts the newer backup that the plain call refused.
            TDatabaseBackup::RestoreFrom(db, file, true);
            QCOMPARE(NameOf(2), name2);
            QSqlQuery q = db.OpenQuery(QStringLiteral("select Version from dbversion"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 99); // never lowered
        } else {
            // A backup with no dbversion table counts as version 1; the others carry the current
            // SchemaVersion.
            QCOMPARE(TDatabaseBackup::CheckBackupFile(db, file),
                     kind == QLatin1String("before versions") ? 1 : TDatabaseBackup::SchemaVersion());
            TDatabaseBackup::RestoreFrom(db, file);
            QCOMPARE(NameOf(2), name2);
            // The backup had no KeepCount column; after the restore the plan reads the default of
            // 30, and dbversion holds the current version.
            QCOMPARE(TDatabaseBackup::LoadPlan(db).KeepCount, 30);
            QSqlQuery q = db.OpenQuery(QStringLiteral("select Version from dbversion"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), TDatabaseBackup::SchemaVersion());
            db.ExecSql(QStringLiteral("update employee set Name='恢复后' where Id=2")); // writable again
            QCOMPARE(NameOf(2), QStringLiteral("恢复后"));
        }
    }

    void refusesLiveFileAndMissingDirectory()
    {
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, QStringLiteral("sqlite")));
        // A backup onto the live database file or onto its -wal file is refused, and so is one
        // into a folder that does not exist.
        QVERIFY(!ErrorOf([&] { TDatabaseBackup::BackupTo(db, db.DataSourceName()); }).isEmpty());
        QVERIFY(!ErrorOf([&] { TDatabaseBackup::BackupTo(db, db.DataSourceName() + "-wal"); }).isEmpty());
        QTemporaryDir dir;
        QVERIFY(!ErrorOf([&] { TDatabaseBackup::BackupTo(db, dir.filePath("none/x.bak")); }).isEmpty());
        // After the three refusals, the connection is still open and the operator table still has
        // its rows.
        QVERIFY(db.IsConnected());
        QVERIFY(StoredRowCount(QStringLiteral("operator")) >= 1);
    }
};

// The slots use no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_Backup)
#include "tst_backup.moc"
