#include "data/TConnectionString.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "maintenance/TDataClearer.h"
#include "maintenance/TDatabaseBackup.h"
#include "personnel/TSampleData.h"
#include "support/TTestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

int Count(const QString& table)
{
    QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select count(*) from %1").arg(table));
    return q.next() ? q.value(0).toInt() : -1;
}

QString NameOf(int id)
{
    QSqlQuery q =
        AppDatabase().OpenQuery(QStringLiteral("select Name from employee where Id=:Id"), {DBParam("Id", id)});
    return q.next() ? q.value(0).toString() : QString();
}

QString RefusalOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const TQmError& e) {
        return e.Message();
    }
    return {};
}

} // namespace

class tst_Backup : public QObject
{
    Q_OBJECT

private slots:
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
        const QString file = dir.filePath(QStringLiteral("备份 one.bak"));

        std::unique_ptr<QSqlDatabase> writer;
        const QString writerName = QStringLiteral("backup-writer");
        if (engine == QLatin1String("sqlite")) {
            // Another connection holds an uncommitted write while the backup reads (WAL).
            writer = std::make_unique<QSqlDatabase>(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), writerName));
            writer->setDatabaseName(db.DataSourceName());
            QVERIFY(writer->open());
            QSqlQuery w(*writer);
            QVERIFY(w.exec(QStringLiteral("begin immediate")));
            QVERIFY(w.exec(QStringLiteral("update employee set Name='写入中' where Id=3")));
        }
        TDatabaseBackup::BackupTo(db, file);
        if (writer) {
            QSqlQuery w(*writer);
            QVERIFY(w.exec(QStringLiteral("commit")));
            w = QSqlQuery();
            writer->close();
            writer.reset();
            QSqlDatabase::removeDatabase(writerName);
            QCOMPARE(NameOf(3), QStringLiteral("写入中"));
        }
        QVERIFY(QFileInfo(file).size() > 0);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left

        db.ExecSql(QStringLiteral("update employee set Name='改过' where Id=3"));
        db.ExecSql(QStringLiteral("delete from empjoin where EmpId=5"));
        db.ExecSql(QStringLiteral("delete from employee where Id=5"));
        db.ExecSql(QStringLiteral("create table gz_accoutable99 (Id integer primary key)"));

        TDatabaseBackup::RestoreFrom(db, file);
        QVERIFY(db.IsConnected());
        QCOMPARE(NameOf(3), name3);
        QCOMPARE(Count(QStringLiteral("employee")), 20);
        QCOMPARE(Count(QStringLiteral("empjoin")), 20);
        QVERIFY(!NameOf(5).isEmpty());
        QVERIFY(!db.Connection().tables().contains(QStringLiteral("gz_accoutable99"), Qt::CaseInsensitive));
        // The restored database takes new rows.
        db.ExecSql(QStringLiteral("update employee set Name='又改' where Id=4"));
        QCOMPARE(NameOf(4), QStringLiteral("又改"));
    }

    // A restore or a data clearing on one workstation: the other's next save is refused, and
    // nothing is written, until it logs in again; the first goes on saving.
    void savesRefusedAfterTheDatabaseWasReplaced_data()
    {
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
            QSqlDatabase foreign = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("foreign"));
            const TConnectionString info = TConnectionString::Parse(db.ConnectionString());
            foreign.setHostName(info.dataSource);
            foreign.setPort(info.port);
            foreign.setDatabaseName(info.database);
            foreign.setUserName(info.user);
            QVERIFY(foreign.open());
            QCOMPARE(db.OtherSessions(), 1);
            foreign.close();
            foreign = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        }

        if (restore)
            TDatabaseBackup::RestoreFrom(db, file);
        else
            TDataClearer::Clear(db, TDataClearer::Range::All);
        QVERIFY(db.Generation() != other.Generation());
        const int before = Count(QStringLiteral("employee"));
        const QString refusal = RefusalOf([&] {
            TTransaction transaction(other);
            other.ExecSql(QStringLiteral("update employee set Name='旧窗口' where Id=3"));
            other.ExecSql(QStringLiteral("insert into employee(Id, Name) values (900, '旧窗口')"));
            transaction.Commit();
        });
        QCOMPARE(refusal, QString::fromUtf8(TDatabase::kDatabaseReplaced));
        QCOMPARE(other.TransLevel(), 0);
        QCOMPARE(Count(QStringLiteral("employee")), before);
        QVERIFY(NameOf(3) != QStringLiteral("旧窗口"));
        // The workstation that replaced it saves; the other does after logging in again.
        {
            TTransaction transaction(db);
            db.ExecSql(QStringLiteral("insert into employee(Id, Name) values (901, '恢复后')"));
            transaction.Commit();
        }
        other.ReadGeneration();
        TTransaction transaction(other);
        other.ExecSql(QStringLiteral("insert into employee(Id, Name) values (902, '重新登陆')"));
        transaction.Commit();
        QCOMPARE(Count(QStringLiteral("employee")), before + 2);
    }

    void refusesForeignFiles_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        for (const QString& engine : TTestDatabase::Engines())
            for (const char* kind : {"text", "sqlite", "empty", "live"}) {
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
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("PGDMP SQLite format 3 this is only a text\n");
        } else if (kind == QLatin1String("empty")) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (kind == QLatin1String("sqlite")) {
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
            file = db.DataSourceName();
        }
        const QString message = RefusalOf([&] { TDatabaseBackup::RestoreFrom(db, file); });
        QVERIFY2(!message.isEmpty(), "the file was restored");
        QVERIFY(db.IsConnected());
        QCOMPARE(Count(QStringLiteral("employee")), 6);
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
        db.ExecSql(QStringLiteral("delete from [backup]"));
        TDatabaseBackup::SavePlan(db, 2, dir.path());
        TBackupPlan plan = TDatabaseBackup::LoadPlan(db);
        QCOMPARE(plan.TypeId, 2);
        QCOMPARE(plan.BackDir, dir.path() + QLatin1Char('/'));
        QVERIFY(!RefusalOf([&] { TDatabaseBackup::SavePlan(db, 1, QStringLiteral("  ")); }).isEmpty());
        QCOMPARE(TDatabaseBackup::LoadPlan(db).TypeId, 2);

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

    void refusesLiveFileAndMissingDirectory()
    {
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, QStringLiteral("sqlite")));
        QVERIFY(!RefusalOf([&] { TDatabaseBackup::BackupTo(db, db.DataSourceName()); }).isEmpty());
        QVERIFY(!RefusalOf([&] { TDatabaseBackup::BackupTo(db, db.DataSourceName() + "-wal"); }).isEmpty());
        QTemporaryDir dir;
        QVERIFY(!RefusalOf([&] { TDatabaseBackup::BackupTo(db, dir.filePath("none/x.bak")); }).isEmpty());
        QVERIFY(db.IsConnected());
        QVERIFY(Count(QStringLiteral("operator")) >= 1);
    }
};

QTEST_GUILESS_MAIN(tst_Backup)
#include "tst_backup.moc"
