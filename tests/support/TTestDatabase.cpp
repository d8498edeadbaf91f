#include "support/TTestDatabase.h"

#include "data/TDatabase.h"
#include "schema/SchemaTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

struct PgSettings
{
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString user = QStringLiteral("postgres");
    QString password;
};

PgSettings ReadPgSettings()
{
    PgSettings s;
    const QString env = qEnvironmentVariable("QMHRM_TEST_PG");
    for (const QString& part : env.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString key = part.section(QLatin1Char('='), 0, 0);
        const QString value = part.section(QLatin1Char('='), 1);
        if (key == QLatin1String("host"))
            s.host = value;
        else if (key == QLatin1String("port"))
            s.port = value.toInt();
        else if (key == QLatin1String("user"))
            s.user = value;
        else if (key == QLatin1String("password"))
            s.password = value;
    }
    return s;
}

std::unique_ptr<QTemporaryDir> g_tempDir;
int g_sqliteCounter = 0;
QString g_sqliteConnection;
QString g_pgDatabase;

QSqlDatabase PgAdminConnection(const QString& database)
{
    const PgSettings s = ReadPgSettings();
    const QString name = QStringLiteral("qmtest-admin-") + database;
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    db.setHostName(s.host);
    db.setPort(s.port);
    db.setUserName(s.user);
    db.setPassword(s.password);
    db.setDatabaseName(database);
    return db;
}

void DropPgDatabase()
{
    if (g_pgDatabase.isEmpty())
        return;
    AppDatabase().SetConnected(false); // its prepared statements go with it first
    {
        QSqlDatabase admin = PgAdminConnection(QStringLiteral("postgres"));
        if (admin.open()) {
            QSqlQuery q(admin);
            q.exec(QStringLiteral("drop database if exists %1 with (force)").arg(g_pgDatabase));
            admin.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("qmtest-admin-postgres"));
    QSqlDatabase::removeDatabase(QStringLiteral("qmtest-admin-") + g_pgDatabase);
}

// The program's tables, as start-up creates them after connecting.
bool Prepare(TDatabase& db)
{
    if (PrepareSchema(db))
        return true;
    QTest::qFail("the schema of the test database could not be created", __FILE__, __LINE__);
    return false;
}

} // namespace

bool TTestDatabase::PostgresRequired()
{
    return qEnvironmentVariable("QMHRM_REQUIRE_PG") == QLatin1String("1");
}

bool TTestDatabase::PostgresAvailable()
{
    static int available = -1;
    if (available < 0) {
        available = 0;
        if (!qEnvironmentVariableIsEmpty("QMHRM_TEST_PG")) {
            QSqlDatabase admin = PgAdminConnection(QStringLiteral("postgres"));
            available = admin.open() ? 1 : 0;
            if (!available)
                qWarning("PostgreSQL not reachable: %s", qPrintable(admin.lastError().text()));
            admin.close();
        }
    }
    return available == 1;
}

QStringList TTestDatabase::Engines()
{
    QStringList engines{QStringLiteral("sqlite")};
    if (PostgresAvailable() || PostgresRequired())
        engines << QStringLiteral("postgresql");
    return engines;
}

void TTestDatabase::AddEngineRows()
{
    QTest::addColumn<QString>("engine");
    for (const QString& engine : Engines())
        QTest::newRow(qPrintable(engine)) << engine;
}

QString TTestDatabase::ConnectionString(const QString& engine)
{
    if (engine == QLatin1String("sqlite"))
        return g_sqliteConnection;
    const PgSettings s = ReadPgSettings();
    return QStringLiteral("Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=%3;User ID=%4;Password=%5;"
                          "Persist Security Info=True")
        .arg(s.host)
        .arg(s.port)
        .arg(g_pgDatabase, s.user, s.password);
}

bool TTestDatabase::ConnectFresh(TDatabase& db, const QString& engine)
{
    return ConnectEmpty(db, engine) && Prepare(db);
}

bool TTestDatabase::ConnectEmpty(TDatabase& db, const QString& engine)
{
    db.SetConnected(false);
    if (engine == QLatin1String("sqlite")) {
        if (!g_tempDir) {
            g_tempDir = std::make_unique<QTemporaryDir>();
            qAddPostRoutine([] { g_tempDir.reset(); });
        }
        const QString path = g_tempDir->filePath(QStringLiteral("test%1.db").arg(++g_sqliteCounter));
        QFile file(path);
        file.open(QIODevice::WriteOnly); // an empty file is an empty SQLite database
        file.close();
        g_sqliteConnection =
            QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True").arg(path);
        if (!db.Connect(g_sqliteConnection)) {
            QTest::qFail(qPrintable(QStringLiteral("SQLite test database: ") + db.LastConnectError()), __FILE__,
                         __LINE__);
            return false;
        }
        return true;
    }
    if (!PostgresAvailable()) {
        QTest::qFail("PostgreSQL is required (QMHRM_REQUIRE_PG=1) but not reachable through QMHRM_TEST_PG", __FILE__,
                     __LINE__);
        return false;
    }
    if (g_pgDatabase.isEmpty()) {
        g_pgDatabase = QStringLiteral("qmtest_%1_%2")
                           .arg(QCoreApplication::applicationName().toLower().remove(QRegularExpression("[^a-z0-9]")))
                           .arg(QCoreApplication::applicationPid());
        QSqlDatabase admin = PgAdminConnection(QStringLiteral("postgres"));
        admin.open();
        QSqlQuery q(admin);
        q.exec(QStringLiteral("set client_min_messages = warning"));
        q.exec(QStringLiteral("drop database if exists %1").arg(g_pgDatabase));
        if (!q.exec(QStringLiteral("create database %1 encoding 'UTF8' template template0").arg(g_pgDatabase))) {
            QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
            return false;
        }
        admin.close();
        qAddPostRoutine(DropPgDatabase);
    }
    {
        // An empty schema: everything of the previous test goes.
        QSqlDatabase admin = PgAdminConnection(g_pgDatabase);
        if (!admin.open()) {
            QTest::qFail(qPrintable(admin.lastError().text()), __FILE__, __LINE__);
            return false;
        }
        QSqlQuery q(admin);
        q.exec(QStringLiteral("set client_min_messages = warning"));
        if (!q.exec(QStringLiteral("drop schema public cascade")) || !q.exec(QStringLiteral("create schema public"))) {
            QTest::qFail(qPrintable(q.lastError().text()), __FILE__, __LINE__);
            return false;
        }
        admin.close();
    }
    if (!db.Connect(ConnectionString(engine))) {
        QTest::qFail(qPrintable(QStringLiteral("PostgreSQL test database: ") + db.LastConnectError()), __FILE__,
                     __LINE__);
        return false;
    }
    return true;
}
