/*
 * Checks how the database layer behaves when driven through TDatabase on each engine the
 * TTestDatabase helper offers. It covers connection-string parsing and connect failures, schema
 * setup on new, foreign and shared databases, and recovery from a lost server session. It also
 * covers error messages by cause, waiting on another program's file lock, nested transactions and
 * key numbering. Most slots share AppDatabase(), so each one reconnects it with ConnectFresh and
 * rebuilds the probe table before use. Threaded slots give every worker its own TDatabase, because
 * a connection is used by one thread only.
 */
#include "data/TChangeNotices.h"
#include "data/TConnectionString.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "schema/SchemaTables.h"
#include "support/ColumnRows.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/TestBytes.h"

#include <QFile>
#include <QMutex>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <barrier>

namespace {

// Runs a query and returns the first column of its first row, or a null QVariant when the query
// yields no row; callers then read it with toInt()/toString(), so an empty result reads as 0 or
// "".
QVariant Scalar(TDatabase& db, const QString& sql, const TDBParameters& params = {})
{
    QSqlQuery q = db.OpenQuery(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// Builds the probe table used by most slots, asking the connected engine's dialect for its float,
// boolean and blob column types so the same statement works on every engine; the bracketed [Note]
// name exercises the bracketed-name handling checked in dialectOnLiveEngines.
void CreateProbeTable(TDatabase& db)
{
    // The column name "b" only serves to ask for a type; the table's own column names come from
    // the statement below.
    const QString boolType = db.Dialect().ColumnType({QStringLiteral("b"), TColumnType::Boolean});
    const QString blobType = db.Dialect().ColumnType({QStringLiteral("b"), TColumnType::Blob});
    const QString floatType = db.Dialect().ColumnType({QStringLiteral("b"), TColumnType::Float});
    db.ExecSql(QStringLiteral("create table probe (Id integer not null primary key, Name varchar(50), Made date, "
                              "Price %1, Active %2, Pic %3, [Note] varchar(50))")
                   .arg(floatType, boolType, blobType));
}

} // namespace

// Slots run one after another on one thread unless they start workers themselves; rows added by a
// *_data slot run the matching slot once each.
class TestDatabase : public QObject
{
    Q_OBJECT
private slots:
    // Rows give a connection string, a key, and the value ConnectionValue must find for it; an
    // empty expected value means no match.
    void connectionValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("provider first") << "Provider=SQLOLEDB.1;Persist Security Info=False"
                                        << "Provider"
                                        << "SQLOLEDB.1";
        QTest::newRow("data source in the middle") << "Provider=x;Data Source=srv;User ID=sa"
                                                   << "Data Source"
                                                   << "srv";
        // The same key that is found in the middle of a string yields nothing here, when it is the
        // last key and has no closing semicolon.
        QTest::newRow("data source last key: empty") << "Provider=x;Data Source=srv"
                                                     << "Data Source"
                                                     << "";
        QTest::newRow("absent") << "Provider=x;"
                                << "Data Source"
                                << "";
        // Only the exactly-cased key matches: "provider=x" is passed over, and the value of
        // "Provider" is returned.
        QTest::newRow("case-sensitive") << "provider=x;Provider=y;"
                                        << "Provider"
                                        << "y";
    }
    void connectionValue()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(TConnectionString::ConnectionValue(text, key), value);
    }

    // Each row pairs a connection string with the engine its Provider key selects and the Data
    // Source value Parse must extract.
    void parseConnectionStrings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("engine");
        QTest::addColumn<QString>("source");
        // The Data Source value may come before or after other keys; a Jet provider maps to the
        // Sqlite engine and its Data Source is the database file.
        QTest::newRow("jet default")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/q/qmhrm.db;Jet OLEDB:Database Password=brindlep;"
               "Persist Security Info=True"
            << int(TDbEngine::Sqlite) << "/opt/q/qmhrm.db";
        QTest::newRow("jet chosen")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Mode = ReadWrite;Jet OLEDB:Database Password=pw;Data Source=/d/x.db;"
               "Persist Security Info=True"
            << int(TDbEngine::Sqlite) << "/d/x.db";
        QTest::newRow("sql server") << "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;Password=p;"
                                       "Initial Catalog=hr;Data Source=srv;Use Procedure for Prepare=1"
                                    << int(TDbEngine::SqlServer) << "srv";
        // The Jet provider is recognised whatever its letter case, unlike the case-sensitive key
        // lookup of ConnectionValue.
        QTest::newRow("jet in other case counts as the file")
            << "Provider=microsoft.jet.oledb.4.0;Data Source=a.db;X=1" << int(TDbEngine::Sqlite) << "a.db";
        QTest::newRow("postgresql") << "Provider=PostgreSQL;Data Source=db.local;Port=5433;Initial Catalog=hr;"
                                       "User ID=u;Password=p;Persist Security Info=True"
                                    << int(TDbEngine::PostgreSql) << "db.local";
        // An empty string selects no engine and leaves the data source empty.
        QTest::newRow("empty") << "" << int(TDbEngine::None) << "";
        // A value in double quotes may hold semicolons, and a doubled quote inside it stands for
        // one quote character; the quoted Data Source "h;1" must come back as h;1.
        QTest::newRow("quoted values") << "Provider=PostgreSQL;Data Source=\"h;1\";Password=\"p;\"\"q\";Port=1"
                                       << int(TDbEngine::PostgreSql) << "h;1";
    }
    void parseConnectionStrings()
    {
        QFETCH(QString, text);
        QFETCH(int, engine);
        QFETCH(QString, source);
        const TConnectionString c = TConnectionString::Parse(text);
        QCOMPARE(int(c.engine), engine);
        QCOMPARE(c.dataSource, source);
    }

    void quotedValuesReadBack_data()
    {
        // Values that would break an unquoted field: a semicolon, embedded quotes, surrounding
        // spaces that must be kept, and non-ASCII text with an equals sign.
        AddColumnRows<QString>("value", {{"plain", "secret"},
                                         {"semicolon", "a;b"},
                                         {"quotes", "\"x\"y\""},
                                         {"spaces around", " pw "},
                                         {"chinese and equals", "密码=1;"}});
    }
    void quotedValuesReadBack()
    {
        QFETCH(QString, value);
        // The same quoted value fills two fields and a plain Port follows them, so Parse must find
        // each quoted field's end correctly or the later fields and the port would be misread.
        const QString text =
            QStringLiteral("Provider=PostgreSQL;Password=%1;User ID=%1;Port=5").arg(TConnectionString::Quote(value));
        const TConnectionString c = TConnectionString::Parse(text);
        QCOMPARE(c.password, value);
        QCOMPARE(c.user, value);
        QCOMPARE(c.port, 5);
    }

    // Connect must fail, report through the message handler and leave the object disconnected,
    // both for an empty string and for a database file that does not exist.
    void connectFailures()
    {
        TRecordingMessageHandler messages;
        TDatabase db;
        QVERIFY(!db.Connect(QString()));
        QVERIFY(messages.Last().contains(QStringLiteral("连接时失败,提示如下:\r\n")));
        QVERIFY(!db.IsConnected());

        QTemporaryDir dir;
        QVERIFY(!db.Connect(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;X=1")
                                .arg(dir.filePath(QStringLiteral("missing.db")))));
        // A failed connect to a missing file must not leave a new, empty database file behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing.db"))));
    }

    void notADatabaseIsLeftUntouched()
    {
        TRecordingMessageHandler messages;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.db"));
        QByteArray junk;
        // 4096 bytes of i*7+3, wrapping in char, give content that is not a valid database header.
        for (int i = 0; i < 4096; ++i)
            junk.append(char(i * 7 + 3));
        QVERIFY(WriteFile(path, junk));

        TDatabase db;
        // The connect attempt must fail on a file that exists but is not a database.
        QVERIFY(!db.Connect(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;X=1").arg(path)));
        // The reported message starts with a line break before the connect-failure text.
        QVERIFY(messages.Last().startsWith(QStringLiteral("\r\n连接时失败,提示如下:\r\n")));
        // The file must still hold exactly the bytes written, and no SQLite write-ahead log file
        // may have been created beside it.
        QCOMPARE(FileBytes(path), junk);
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    }

    void schemaIsCompleteAndReused_data() { TTestDatabase::AddEngineRows(); }
    // After a fresh connect every table of SchemaTables exists, compared without regard to case
    // because engines report names in their own case, and the schema ships exactly one operator
    // with LoginId "sa" and at least 16 options rows.
    void schemaIsCompleteAndReused()
    {
        QFETCH(QString, engine);
        TDatabase db;
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        QSet<QString> tables;
        for (const QString& t : db.Connection().tables())
            tables.insert(t.toLower());
        for (const TTableDef& table : SchemaTables())
            QVERIFY2(tables.contains(table.name.toLower()), qPrintable(table.name));
        QCOMPARE(Scalar(db, QStringLiteral("select count(*) from operator where LoginId=:Id"),
                        {DBParam("Id", QStringLiteral("sa"))})
                     .toInt(),
                 1);
        const int options = Scalar(db, QStringLiteral("select count(*) from options")).toInt();
        // The count is kept so that the second preparation below can be shown to add no options
        // rows.
        QVERIFY(options >= 16);

        // A second start on the same database keeps it as it is.
        db.ExecSql(QStringLiteral("update Company set CompanyName=:n where Id=0"),
                   {DBParam("n", QStringLiteral("某某公司"))});
        // A second connection prepares the same database again; the option count and the changed
        // company name prove PrepareSchema does not reseed or overwrite existing data.
        TDatabase second;
        QVERIFY(second.Connect(TTestDatabase::ConnectionString(engine)));
        QVERIFY(PrepareSchema(second));
        QCOMPARE(Scalar(second, QStringLiteral("select count(*) from options")).toInt(), options);
        QCOMPARE(Scalar(second, QStringLiteral("select CompanyName from Company where Id=0")).toString(),
                 QStringLiteral("某某公司"));
    }

    // Connecting to another program's database changes nothing in it: no table, column or
    // operator is added; the message names the database.
    void foreignDatabaseIsLeftAlone_data() { TTestDatabase::AddEngineRows(); }
    // An empty database is given two tables of its own, so it holds tables but none of this
    // schema's.
    void foreignDatabaseIsLeftAlone()
    {
        QFETCH(QString, engine);
        TDatabase db;
        QVERIFY(TTestDatabase::ConnectEmpty(db, engine));
        db.ExecCommand(QStringLiteral("create table employee (Id integer primary key, Name varchar(20))"));
        db.ExecCommand(QStringLiteral("create table customers (Id integer primary key)"));
        TRecordingMessageHandler messages;
        // PrepareSchema must refuse such a database, and the last message must both name the
        // database and carry the fixed foreign-database text.
        QVERIFY(!PrepareSchema(db));
        QVERIFY2(messages.Last().contains(db.DatabaseName()), qPrintable(messages.Last()));
        QVERIFY(messages.Last().contains(QStringLiteral("不是本系统的数据库")));
        // A new connection shows the database unchanged: exactly the two original table names and
        // the employee table still with its two columns.
        TDatabase again;
        QVERIFY(again.Connect(TTestDatabase::ConnectionString(engine)));
        QSet<QString> tables;
        for (const QString& t : again.Connection().tables())
            tables.insert(t.toLower());
        QCOMPARE(tables, (QSet<QString>{QStringLiteral("employee"), QStringLiteral("customers")}));
        QCOMPARE(again.Connection().record(QStringLiteral("employee")).count(), 2);
    }

    // Two programs start on the same new, empty database at the same moment: both prepare
    // it without an error and it holds the delivered rows once.
    void twoStartsOnOneEmptyDatabase_data() { TTestDatabase::AddEngineRows(); }
    // Two threads act as two programs starting together on a database that exists but holds no
    // tables.
    void twoStartsOnOneEmptyDatabase()
    {
        QFETCH(QString, engine);
        {
            TDatabase creator;
            QVERIFY(TTestDatabase::ConnectEmpty(creator, engine));
            QVERIFY(creator.Connection().tables().isEmpty());
        }
        const QString connection = TTestDatabase::ConnectionString(engine);
        // The barrier has two parties, matching the two threads started below, so each
        // arrive_and_wait releases both only when both have reached it.
        std::barrier meeting(2); // both workers go on together from each meeting
        QStringList errors;
        QMutex errorsLock;
        auto start = [&] {
            TDatabase own; // one program's connection
            // The first meeting lines up both Connect calls; the second lines up both
            // PrepareSchema calls so the two preparations overlap.
            meeting.arrive_and_wait();
            const bool connected = own.Connect(connection);
            meeting.arrive_and_wait();
            // Each worker reaches the second meeting whether or not it connected, so a failed
            // connect cannot leave the other thread waiting forever.
            if (!connected || !PrepareSchema(own)) {
                QMutexLocker lock(&errorsLock);
                // Errors from both threads are gathered under the mutex and checked on the main
                // thread, since QVERIFY cannot report from a worker thread.
                errors << (connected ? QStringLiteral("PrepareSchema failed") : own.LastConnectError());
            }
        };
        std::unique_ptr<QThread> a(QThread::create(start));
        std::unique_ptr<QThread> b(QThread::create(start));
        a->start();
        b->start();
        a->wait();
        b->wait();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QStringLiteral("\n"))));

        TDatabase db;
        QVERIFY(db.Connect(connection));
        // Exactly one "sa" operator after both preparations shows the seed rows were not delivered
        // twice.
        QCOMPARE(Scalar(db, QStringLiteral("select count(*) from operator where LoginId=:Id"),
                        {DBParam("Id", QStringLiteral("sa"))})
                     .toInt(),
                 1);
    }

    // The server ends this program's session (a restart, a dropped network): the next
    // statement outside a transaction runs on a new session; one inside a transaction ends
    // it with a plain message, and the next attempt works.
    void lostServerConnectionIsRecovered()
    {
        // The server-side session and its process id exist only on PostgreSQL, so the slot is
        // skipped elsewhere.
        if (!TTestDatabase::PostgresAvailable())
            QSKIP("a server connection needs PostgreSQL");
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, QStringLiteral("postgresql")));
        CreateProbeTable(db);
        TDatabase admin;
        QVERIFY(admin.Connect(TTestDatabase::ConnectionString(QStringLiteral("postgresql"))));
        // Ends db's session from a second connection: db's own backend pid is read first, then
        // admin terminates that backend and polls pg_stat_activity up to 500 times, 10 ms apart,
        // so the following statement surely meets a dead session.
        const auto endSession = [&] {
            const int pid = Scalar(db, QStringLiteral("select pg_backend_pid()")).toInt();
            admin.OpenQuery(QStringLiteral("select pg_terminate_backend(:p)"), {DBParam("p", pid)}).next();
            // The session is gone once the server no longer lists it.
            for (int i = 0; i < 500; ++i) {
                if (Scalar(admin, QStringLiteral("select count(*) from pg_stat_activity where pid=:p"),
                           {DBParam("p", pid)})
                        .toInt() == 0)
                    break;
                QThread::msleep(10);
            }
        };
        const QString insert = QStringLiteral("insert into probe(Id, Name) values (:Id, :Name)");
        db.ExecSql(insert, {DBParam("Id", 1), DBParam("Name", QStringLiteral("甲"))}); // prepared and cached

        endSession();
        // Runs on the dead session and must reconnect transparently, reusing the statement that
        // was prepared and cached on the old session.
        db.ExecSql(insert, {DBParam("Id", 2), DBParam("Name", QStringLiteral("乙"))});
        endSession();
        // The count itself runs on a session that was ended just before, and must see both rows,
        // Ids 1 and 2.
        QCOMPARE(Scalar(db, QStringLiteral("select count(*) from probe")).toInt(), 2);

        // A transaction that begins after the loss begins on a new session; one the loss
        // cuts short ends with the message.
        bool failed = false;
        // The transaction begins on a live session; its second insert meets a session ended
        // mid-transaction and must raise kConnectionLost instead of silently continuing on a new
        // session.
        try {
            TTransaction transaction(db);
            db.ExecSql(insert, {DBParam("Id", 3), DBParam("Name", QStringLiteral("丙"))});
            endSession();
            db.ExecSql(insert, {DBParam("Id", 4), DBParam("Name", QStringLiteral("丁"))});
        } catch (const TQmError& e) {
            failed = e.Message() == QString::fromUtf8(TDatabase::kConnectionLost);
        }
        QVERIFY(failed);
        // Unwinding the TTransaction leaves no open transaction level behind after the lost
        // session.
        QCOMPARE(db.TransLevel(), 0);
        {
            // Inserting Id 3 again only succeeds because the cut-short transaction kept nothing;
            // had its row survived, this insert would raise a duplicate key error.
            TTransaction transaction(db);
            db.ExecSql(insert, {DBParam("Id", 3), DBParam("Name", QStringLiteral("丙"))});
            transaction.Commit();
        }
        // The count is read through admin, a separate session, so it sees only committed rows: Ids
        // 1, 2 and 3.
        QCOMPARE(Scalar(admin, QStringLiteral("select count(*) from probe")).toInt(), 3); // nothing of the cut one
    }

    void dialectOnLiveEngines_data() { TTestDatabase::AddEngineRows(); }
    void dialectOnLiveEngines()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        CreateProbeTable(db);
        const QDate today = QDate::currentDate();
        const QDate lastNewYearsEve(today.year() - 1, 12, 31);
        // Expected ages equal the difference of the years alone: Dec 31 of last year gives 1 and
        // Jan 1 of this year gives 0, while both Jan 1 and Dec 31 thirty years back give 30, so
        // AgeExpression must ignore month and day.
        const QList<QPair<QDate, int>> ages{{lastNewYearsEve, 1},
                                            {QDate(today.year(), 1, 1), 0},
                                            {QDate(today.year() - 30, 12, 31), 30},
                                            {QDate(today.year() - 30, 1, 1), 30}};
        int id = 0;
        // Rows get Ids 1 to 4 in list order; the second loop recounts Ids the same way so each age
        // is checked against its own row.
        for (const auto& [date, age] : ages)
            db.ExecSql(QStringLiteral("insert into probe(Id, Made) values (:Id, :Made)"),
                       {DBParam("Id", ++id), DBParam("Made", date)});
        id = 0;
        for (const auto& [date, age] : ages) {
            QCOMPARE(
                Scalar(db, QStringLiteral("select %1 from probe where Id=%2").arg(db.AgeExpression("Made")).arg(++id))
                    .toInt(),
                age);
        }
        // Dates compare as dates through their literals.
        QCOMPARE(Scalar(db, QStringLiteral("select count(*) from probe where Made>=%1")
                                .arg(db.DateLiteral(QDate(today.year(), 1, 1))))
                     .toInt(),
                 1);
        // The date literal is a quoted ISO date, independent of engine.
        QCOMPARE(db.DateLiteral(QDate(2008, 7, 1)), QStringLiteral("'2008-07-01'"));
        // year(), month(), day() and the date functions of the statements.
        QCOMPARE(Scalar(db, QStringLiteral("select year(Made)*10000+month(Made)*100+day(Made) from probe where Id=1"))
                     .toInt(),
                 lastNewYearsEve.year() * 10000 + 1231);
        // GetDate() must work on every engine and land in the current year, one year after Id 1's
        // date.
        QCOMPARE(Scalar(db, QStringLiteral("select Year(GetDate())-Year(Made) from probe where Id=1")).toInt(), 1);
        // All four dates lie at or before today's midnight, so each compares below the current
        // moment.
        QCOMPARE(Scalar(db, QStringLiteral("select count(*) from probe where Made < %1").arg(db.NowFunction())).toInt(),
                 4);
        // DaysFromToday yields the signed day count from today to the date, which is negative for
        // a past date like Id 1's.
        QCOMPARE(Scalar(db, QStringLiteral("select %1 from probe where Id=1").arg(db.DaysFromToday("Made"))).toInt(),
                 int(today.daysTo(lastNewYearsEve)));
        // select top N, bracketed names, like without regard to case.
        db.ExecSql(QStringLiteral("update probe set [Note]=:n, Name=:name where Id=2"),
                   {DBParam("n", QStringLiteral("x")), DBParam("name", QStringLiteral("Alpha"))});
        // "top 1" with a descending order over Ids above 1 picks the highest, 4, which shows top N
        // is translated for engines that lack it.
        QCOMPARE(
            Scalar(db, QStringLiteral("select top 1 Id from probe where Id>:Id order by Id desc"), {DBParam("Id", 1)})
                .toInt(),
            4);
        // The lowercase pattern 'alp%' must match "Alpha", so like compares without regard to case
        // on every engine.
        QCOMPARE(Scalar(db, QStringLiteral("select [Note] from probe where Name like 'alp%'")).toString(),
                 QStringLiteral("x"));
    }

    void execSqlCountsAndErrors_data() { TTestDatabase::AddEngineRows(); }
    void execSqlCountsAndErrors()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        CreateProbeTable(db);
        // ExecSql returns the number of rows affected: 1 for each insert, 0 for an update that
        // matches no row, and 3 for an update of every row.
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(db.ExecSql(QStringLiteral(
                                    "insert into probe(Id, Name, Price, Active) values (:Id, :Name, :Price, :Active)"),
                                {DBParam("Id", i), DBParam("Name", QStringLiteral("名%1").arg(i)),
                                 DBParam("Price", 1.25 * i), DBParam("Active", i % 2 == 1)}),
                     1);
        QCOMPARE(db.ExecSql(QStringLiteral("update probe set Name=:Name where Id=:Id"),
                            {DBParam("Name", QStringLiteral("x")), DBParam("Id", 99)}),
                 0);
        QCOMPARE(db.ExecSql(QStringLiteral("update probe set Price=Price*2")), 3);
        // Id 3 stored 1.25*3 = 3.75 and was doubled to 7.5, an exact binary value, so it compares
        // exactly.
        QCOMPARE(Scalar(db, QStringLiteral("select Price from probe where Id=3")).toDouble(), 7.5);
        // Active is true for odd Ids 1 and 3, so a boolean parameter must match two rows.
        QCOMPARE(Scalar(db, QStringLiteral("select count(*) from probe where Active=:a"), {DBParam("a", true)}).toInt(),
                 2);

        // A parameter the statement lacks, and a failing statement: the cause in words; the
        // driver's message, a line break and the statement in the details.
        const QString bad = QStringLiteral("update probe set Name=:Name where Id=:Id");
        try {
            // Passing a parameter the statement does not name must raise before execution, with
            // the statement text alone as the details.
            db.ExecSql(bad, {DBParam("Name", QStringLiteral("x")), DBParam("Id", 1), DBParam("Extra", 1)});
            QFAIL("a parameter the statement lacks must raise");
        } catch (const TQmError& e) {
            QCOMPARE(e.Message(), QStringLiteral("参数 Extra 不在语句中"));
            QCOMPARE(e.Details(), bad);
        }
        const QString wrong = QStringLiteral("update no_such_table set x=1");
        try {
            db.ExecSql(wrong);
            QFAIL("a failing statement must raise");
        } catch (const TQmError& e) {
            // A failing statement with no more specific cause raises kFailed; the details end in
            // the statement after a line break.
            QCOMPARE(e.Message(), QString::fromUtf8(TDatabase::kFailed));
            QVERIFY(e.Details().endsWith(QStringLiteral("\r\n") + wrong));
            // More than four extra characters beyond the statement and its line break show the
            // driver's own message precedes them.
            QVERIFY(e.Details().size() > wrong.size() + 4);
        }

        // Blobs keep every byte; nulls and Chinese texts stay what they are.
        QByteArray picture(70000, '\0');
        // 70000 bytes cycling through 0..250 give a blob larger than 64 KiB whose pattern does not
        // repeat at 256-byte boundaries, so truncation or byte shifts would show.
        for (int i = 0; i < picture.size(); ++i)
            picture[i] = char(i % 251);
        // The blob goes in the separate TxDBParameter list while the ordinary parameters carry a
        // null date and text with a quote, a backslash and a percent sign.
        db.ExecCommand(
            QStringLiteral("update probe set Pic=:Pic, Made=:Made, [Note]=:n where Id=1"),
            {DBParam("Made", QVariant(QMetaType(QMetaType::QDate))), DBParam("n", QStringLiteral("它's \\ 50%"))},
            {TxDBParameter{QStringLiteral("Pic"), picture}});
        QSqlQuery q = db.OpenQuery(QStringLiteral("select Pic, Made, [Note] from probe where Id=1"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toByteArray(), picture);
        // A QVariant holding a null QDate stores SQL null, not a default date.
        QVERIFY(q.value(1).isNull());
        QCOMPARE(q.value(2).toString(), QStringLiteral("它's \\ 50%"));
    }

    // A failed statement says its cause in words; the driver's text and the statement are
    // kept in the details.
    void failuresAreToldByCause_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("before"); // makes the cause
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("message");
        const QString duplicate = QStringLiteral("insert into probe(Id, Name) values (1, 'again')");
        const QString update = QStringLiteral("update probe set Name='x' where Id=1");
        for (const QString& engine : TTestDatabase::Engines()) {
            // For each engine a duplicate primary key must be reported as kConstraint.
            QTest::addRow("%s constraint", qPrintable(engine))
                << engine << QString() << duplicate << QString::fromUtf8(TDatabase::kConstraint);
            QTest::addRow("%s read-only", qPrintable(engine))
                << engine
                << (engine == QLatin1String("sqlite") ? QStringLiteral("pragma query_only=1")
                                                      : QStringLiteral("set default_transaction_read_only=on"))
                << update << QString::fromUtf8(TDatabase::kReadOnly);
        }
    }
    void failuresAreToldByCause()
    {
        QFETCH(QString, engine);
        QFETCH(QString, before);
        QFETCH(QString, statement);
        QFETCH(QString, message);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        CreateProbeTable(db);
        db.ExecSql(QStringLiteral("insert into probe(Id, Name) values (1, 'one')"));
        // The constraint rows need no preparation; only the read-only rows run a command first.
        if (!before.isEmpty())
            db.ExecCommand(before);
        try {
            db.ExecSql(statement);
            QFAIL("the statement must fail");
        } catch (const TQmError& e) {
            QCOMPARE(e.Message(), message);
            QVERIFY(e.Details().endsWith(QStringLiteral("\r\n") + statement));
        }
        // Dropping the connection also ends the session's read-only setting, so it cannot reach
        // later slots that share AppDatabase.
        db.SetConnected(false);
    }

    // Another program holds the database file's write lock: a statement outside a
    // transaction and a transaction's beginning wait, asking the lock waiter between short
    // tries, and go on once the lock is gone; a waiter that gives up ends them with kLocked.
    void writesWaitOutAnotherProgramsLock_data()
    {
        QTest::addColumn<bool>("inTransaction");
        QTest::addColumn<int>("releaseAfter"); // tries; 0: never
        QTest::newRow("statement, lock released") << false << 2;
        QTest::newRow("statement, given up") << false << 0;
        // Releasing after the first try means the lock waiter is asked once before the write
        // succeeds.
        QTest::newRow("transaction, lock released") << true << 1;
        QTest::newRow("transaction, given up") << true << 0;
    }
    void writesWaitOutAnotherProgramsLock()
    {
        QFETCH(bool, inTransaction);
        QFETCH(int, releaseAfter);
        TDatabase& db = AppDatabase();
        // Only SQLite has a single file write lock held by another process, so this slot uses
        // SQLite alone.
        QVERIFY(TTestDatabase::ConnectFresh(db, QStringLiteral("sqlite")));
        CreateProbeTable(db);
        db.ExecSql(QStringLiteral("insert into probe(Id, Name) values (1, 'one')"));
        // A plain Qt connection outside TDatabase plays the other program; "begin exclusive" takes
        // the file's write lock and holds it until commit or rollback.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
        other.setDatabaseName(db.DataSourceName());
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("begin exclusive")));
        QList<qint64> asked;
        // The waiter gets the time waited so far, or a negative value once the wait is over, and
        // returns whether to keep waiting.
        TDatabase::SetLockWaiter([&](qint64 waited) {
            asked << waited;
            if (waited < 0)
                return true;
            // On the releaseAfter-th ask the other program commits, so the next try finds the lock
            // gone.
            if (asked.size() == releaseAfter)
                lock.exec(QStringLiteral("commit"));
            // With releaseAfter 0 it answers yes twice and no on the third ask, so a given-up run
            // asks three times and then hears -1.
            return releaseAfter > 0 || asked.size() < 3;
        });
        QString failure;
        try {
            if (inTransaction) {
                TTransaction transaction(db);
                db.ExecSql(QStringLiteral("update probe set Name='two' where Id=1"));
                transaction.Commit();
            } else {
                db.ExecSql(QStringLiteral("update probe set Name='two' where Id=1"));
            }
        } catch (const TQmError& e) {
            failure = e.Message();
            QVERIFY(e.Details().contains(QStringLiteral("locked")));
        }
        // The waiter is removed before cleanup so no later slot calls into this slot's captured
        // locals.
        TDatabase::SetLockWaiter(nullptr);
        lock.exec(QStringLiteral("rollback"));
        // The query and both QSqlDatabase handles are emptied first, since Qt's removeDatabase
        // expects no object still using the named connection.
        lock = QSqlQuery();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
        QCOMPARE(db.TransLevel(), 0);
        // At least one waiting ask plus the closing -1: a release after one try gives [w0, -1], a
        // release after two gives [w0, w1, -1].
        QVERIFY(asked.size() >= 2);
        QCOMPARE(asked.last(), -1); // told that the wait is over
        // The first reported wait is not negative, and with two or more asks the waited time does
        // not go down from the first to the second.
        QVERIFY(asked[0] >= 0 && (asked.size() < 3 || asked[1] >= asked[0]));
        // An abandoned wait raises kLocked and leaves the row's name as "one"; a released lock
        // lets the update commit "two".
        QCOMPARE(failure, releaseAfter > 0 ? QString() : QString::fromUtf8(TDatabase::kLocked));
        QCOMPARE(Scalar(db, QStringLiteral("select Name from probe where Id=1")).toString(),
                 releaseAfter > 0 ? QStringLiteral("two") : QStringLiteral("one"));
    }

    void nestedTransactions_data() { TTestDatabase::AddEngineRows(); }
    void nestedTransactions()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        CreateProbeTable(db);
        auto insert = [&](int id) {
            db.ExecSql(QStringLiteral("insert into probe(Id) values (:Id)"), {DBParam("Id", id)});
        };
        auto count = [&] { return Scalar(db, QStringLiteral("select count(*) from probe")).toInt(); };

        // BeginTrans returns the new nesting depth, starting at 1 for the outermost level.
        QCOMPARE(db.BeginTrans(), 1);
        insert(1);
        QCOMPARE(db.BeginTrans(), 2);
        insert(2);
        db.RollbackTrans(); // the inner level leaves nothing behind
        QCOMPARE(db.BeginTrans(), 2);
        insert(3);
        // After the inner rollback removed Id 2, committing both levels keeps Ids 1 and 3, hence a
        // count of 2.
        db.CommitTrans();
        db.CommitTrans();
        QCOMPARE(count(), 2);
        QCOMPARE(db.TransLevel(), 0);

        // A failed statement inside an inner level: its rollback keeps the outer level usable.
        {
            // Ids 4 and 5 are added around a failed inner level, giving 1, 3, 4 and 5, a count of
            // 4.
            TTransaction outer(db);
            insert(4);
            try {
                TTransaction inner(db);
                insert(4); // duplicate key
                inner.Commit();
                // Destroying the inner TTransaction without Commit rolls back only its own level,
                // so the outer level can go on to insert 5.
                QFAIL("duplicate key must raise");
            } catch (const TQmError&) {
            }
            insert(5);
            outer.Commit();
        }
        QCOMPARE(count(), 4);

        // An error escaping the outer level rolls everything back.
        try {
            // The inner level commits Id 7, but the exception unwinds inner and then outer; the
            // outer rollback also removes what the inner level committed, leaving the count at 4.
            TTransaction outer(db);
            insert(6);
            TTransaction inner(db);
            insert(7);
            inner.Commit();
            throw TQmError(QStringLiteral("stop"));
        } catch (const TQmError&) {
        }
        QCOMPARE(count(), 4);
        QCOMPARE(db.TransLevel(), 0);
    }

    void newKeys_data() { TTestDatabase::AddEngineRows(); }
    void newKeys()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        CreateProbeTable(db);
        // NewId outside any transaction must raise.
        QVERIFY_THROWS_EXCEPTION(TQmError, db.NewId(QStringLiteral("probe")));
        {
            TTransaction t(db);
            // On an empty table the first key is 1; committing without inserting a row leaves the
            // table empty.
            QCOMPARE(db.NewId(QStringLiteral("probe")), 1);
            t.Commit();
        }
        for (int id : {3, 17, 41})
            db.ExecSql(QStringLiteral("insert into probe(Id) values (:Id)"), {DBParam("Id", id)});
        TTransaction t(db);
        // With stored Ids 3, 17 and 41 the next key is 41+1 = 42.
        QCOMPARE(db.NewId(QStringLiteral("probe")), 42);
        // A run of keys, then the next call continues after it.
        QCOMPARE(db.NewId(QStringLiteral("probe"), 100), 43);
        QCOMPARE(db.NewId(QStringLiteral("probe")), 143);
        // Reserved keys are handed out one by one, then the numbering goes on after them; a
        // run of several keys is never taken from the reservation.
        db.ReserveKeys(QStringLiteral("Probe"), 3);
        // Reserving 3 keys sets aside 144, 145 and 146; the first single key comes from the
        // reservation.
        QCOMPARE(db.NewId(QStringLiteral("probe")), 144);
        // A run of 10 skips the reservation and starts after it, taking 147..156.
        QCOMPARE(db.NewId(QStringLiteral("probe"), 10), 147);
        QCOMPARE(db.NewId(QStringLiteral("probe")), 145);
        QCOMPARE(db.NewId(QStringLiteral("probe")), 146);
        // Once the reservation's 145 and 146 are spent, numbering resumes after the run, at 157.
        QCOMPARE(db.NewId(QStringLiteral("probe")), 157);
        t.Rollback();
        // The transaction's end forgets what was left of a reservation: keys come after the
        // rows stored since.
        TTransaction next(db);
        // The table name is matched without regard to case, since "Probe" above and "probe" here
        // reserve for the same table.
        db.ReserveKeys(QStringLiteral("probe"), 5);
        next.Rollback();
        db.ExecSql(QStringLiteral("insert into probe(Id) values (1000)"));
        TTransaction last(db);
        // After the reserving transaction rolled back, the next key still comes after the row 1000
        // stored since, not from the forgotten reservation.
        QVERIFY(db.NewId(QStringLiteral("probe")) > 1000);
        last.Rollback();

        // The row with the largest key is deleted: its key, which other tables may still
        // name (a deleted person's rewards), is never handed out again.
        int deleted = 0;
        {
            TTransaction t(db);
            // The key is taken and its row stored in one committed transaction, making it the
            // largest Id in the table.
            deleted = db.NewId(QStringLiteral("probe"));
            db.ExecSql(QStringLiteral("insert into probe(Id) values (:Id)"), {DBParam("Id", deleted)});
            t.Commit();
        }
        db.ExecSql(QStringLiteral("delete from probe where Id=:Id"), {DBParam("Id", deleted)});
        TTransaction afterDelete(db);
        // Even with that row deleted, the next key must be larger than it, so numbering is not
        // derived from the largest remaining row.
        QVERIFY(db.NewId(QStringLiteral("probe")) > deleted);
    }

    // A closed connection opens again for a statement with parameters as for one without.
    void closedConnectionOpensForEveryStatement_data() { TTestDatabase::AddEngineRows(); }
    void closedConnectionOpensForEveryStatement()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        CreateProbeTable(db);
        // Each statement runs on a closed connection: once with parameters through ExecSql and
        // once through OpenQuery; both must reopen it themselves.
        db.SetConnected(false);
        QCOMPARE(db.ExecSql(QStringLiteral("insert into probe(Id) values (:Id)"), {DBParam("Id", 5)}), 1);
        db.SetConnected(false);
        QSqlQuery q = db.OpenQuery(QStringLiteral("select count(*) from probe where Id=:Id"), {DBParam("Id", 5)});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    // Windows hear of a change once it is committed; a rolled-back change is never told.
    void changesAreToldAfterTheCommit()
    {
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, QStringLiteral("sqlite")));
        // The spy records every Changed emission of the shared ChangeNotices object as a list of
        // its arguments.
        QSignalSpy told(&ChangeNotices(), &TChangeNotices::Changed);
        {
            TTransaction outer(db);
            // Announcements made inside nested levels are held back; committing the inner level
            // still tells nothing.
            db.Announce(QStringLiteral("Rewards"), 7);
            TTransaction inner(db);
            db.Announce(QStringLiteral("employee"), 3);
            inner.Commit();
            QCOMPARE(told.count(), 0);
            // The outermost commit delivers both announcements in order, with the table name in
            // lower case: "Rewards" arrives as "rewards", id 7.
            outer.Commit();
        }
        QCOMPARE(told.count(), 2);
        QCOMPARE(told.at(0).at(0).toString(), QStringLiteral("rewards"));
        QCOMPARE(told.at(0).at(1).toInt(), 7);
        {
            TTransaction t(db);
            db.Announce(QStringLiteral("rewards"), 8);
            t.Rollback();
        }
        // A rolled-back announcement is dropped, so the count stays 2.
        QCOMPARE(told.count(), 2);
        db.Announce(QStringLiteral("rewards"), 9); // outside a transaction: at once
        QCOMPARE(told.count(), 3);
    }

    // A long job keeps its transaction open: another workstation still takes keys and inserts at once (it would
    // otherwise wait for the job's end); the job's rollback leaves a gap and the numbering goes on increasing.
    void longTransactionHoldsNoKeys()
    {
        if (!TTestDatabase::PostgresAvailable())
            QSKIP("workstations share a server on PostgreSQL; a database file has one writer at a time");
        const QString engine = QStringLiteral("postgresql");
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        CreateProbeTable(db);
        TDatabase other;
        QVERIFY(other.Connect(TTestDatabase::ConnectionString(engine)));
        // A lock_timeout makes the other connection fail within 3 seconds instead of hanging if
        // taking a key were blocked by the job.
        other.ExecCommand(QStringLiteral("set lock_timeout = '3s'"));
        const QString insert = QStringLiteral("insert into probe(Id) values (:Id)");
        int otherKey = 0;
        {
            TTransaction job(db);
            // The job takes a run of 1000 keys and keeps its transaction open while the other
            // workstation works.
            const int jobKey = db.NewId(QStringLiteral("probe"), 1000);
            db.ExecSql(insert, {DBParam("Id", jobKey)});
            TTransaction t(other);
            otherKey = other.NewId(QStringLiteral("probe"));
            other.ExecSql(insert, {DBParam("Id", otherKey)});
            t.Commit();
            // The other workstation's key comes right after the job's run, proving key allocation
            // is visible across sessions at once while the job is still open.
            QCOMPARE(otherKey, jobKey + 1000);
        }
        // The job's block ended without Commit, so its run is rolled back; new keys still exceed
        // otherKey rather than reusing the gap.
        TTransaction t(db);
        QVERIFY(db.NewId(QStringLiteral("probe")) > otherKey);
    }

    // Calls that may wait on other workstations' locks tell the indicator in pairs: a statement on its own, a
    // transaction from its beginning to its end (however it ends).
    void waitIndicatorPairs_data() { TTestDatabase::AddEngineRows(); }
    void waitIndicatorPairs()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        CreateProbeTable(db);
        QStringList told;
        // The indicator records "+" when a call that may wait on locks starts and "-" when it
        // ends.
        TDatabase::SetWaitIndicator(
            [&told](bool waiting) { told << (waiting ? QStringLiteral("+") : QStringLiteral("-")); });
        db.ExecSql(QStringLiteral("insert into probe(Id) values (1)"));
        // A statement outside a transaction is bracketed by its own pair.
        QCOMPARE(told.join(QString()), QStringLiteral("+-"));
        {
            TTransaction t(db);
            // Only the outermost level signals: the inner level and the statement inside add
            // nothing, so after the inner commit only the opening "+" shows.
            TTransaction inner(db);
            db.ExecSql(QStringLiteral("insert into probe(Id) values (2)"));
            inner.Commit();
            QCOMPARE(told.join(QString()), QStringLiteral("+-+"));
            t.Commit();
        }
        try {
            TTransaction t(db);
            // Inserting Id 2 again fails, and the transaction unwinds through its destructor; it
            // must still close its pair.
            db.ExecSql(QStringLiteral("insert into probe(Id) values (2)")); // a duplicate key
        } catch (const TQmError&) {
        }
        TDatabase::SetWaitIndicator(nullptr);
        // Three complete pairs: one statement, one committed transaction and one transaction ended
        // by the error.
        QCOMPARE(told.join(QString()), QStringLiteral("+-+-+-"));
    }

    void concurrentInsertsNeverCollide_data() { TTestDatabase::AddEngineRows(); }
    void concurrentInsertsNeverCollide()
    {
        QFETCH(QString, engine);
        TDatabase& db = AppDatabase();
        QVERIFY(TTestDatabase::ConnectFresh(db, engine));
        CreateProbeTable(db);
        const QString connection = TTestDatabase::ConnectionString(engine);
        // Each of the two workers inserts 150 rows, each in its own transaction with a key from
        // NewId.
        constexpr int kPerWorker = 150;
        QStringList errors;
        QMutex errorsLock;
        auto work = [&](int worker) {
            TDatabase own; // one workstation's connection
            // A connect failure is recorded and ends that worker, so the count checks below would
            // then fail as well.
            if (!own.Connect(connection)) {
                QMutexLocker lock(&errorsLock);
                errors << own.LastConnectError();
                return;
            }
            for (int i = 0; i < kPerWorker; ++i) {
                try {
                    TTransaction t(own);
                    const int id = own.NewId(QStringLiteral("probe"));
                    own.ExecSql(QStringLiteral("insert into probe(Id, Name) values (:Id, :Name)"),
                                {DBParam("Id", id), DBParam("Name", QStringLiteral("w%1").arg(worker))});
                    t.Commit();
                } catch (const TQmError& e) {
                    QMutexLocker lock(&errorsLock);
                    errors << e.Message();
                }
            }
        };
        // QThread::create forwards the worker number, stored in Name to tell the workers' rows
        // apart.
        std::unique_ptr<QThread> a(QThread::create(work, 1));
        std::unique_ptr<QThread> b(QThread::create(work, 2));
        a->start();
        b->start();
        a->wait();
        b->wait();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QStringLiteral("\n"))));
        // 300 rows with 300 distinct Ids and a largest Id of 300 show the keys were unique and ran
        // 1..300 with no gap, since no transaction rolled back.
        QCOMPARE(Scalar(db, QStringLiteral("select count(*) from probe")).toInt(), 2 * kPerWorker);
        QCOMPARE(Scalar(db, QStringLiteral("select count(distinct Id) from probe")).toInt(), 2 * kPerWorker);
        QCOMPARE(Scalar(db, QStringLiteral("select max(Id) from probe")).toInt(), 2 * kPerWorker);
    }
};

// Runs the slots under a QCoreApplication with no GUI, which still gives QSignalSpy and QThread
// the event loop they need.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
