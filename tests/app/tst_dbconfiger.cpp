/*
 * Checks the database configuration object, which keeps a db section of cfg.ini in a given
 * directory, builds a connection string for the chosen provider, records server aliases in a
 * ConnectTo section and can fetch connection details over HTTP. Each test gets a fresh temporary
 * directory from init. It fills or changes the public members, then calls SaveConfig or another
 * writer. Results are checked through TIniFile and by constructing a second configuration that
 * rereads the same directory. Network cases answer from a local test HTTP server, and a recording
 * message handler captures any messages shown.
 */
#include "app/TDBConfiger.h"
#include "data/TConnectionString.h"
#include "data/TDatabase.h"
#include "data/TextUtils.h"
#include "settings/TIniFile.h"
#include "support/ColumnRows.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestHttpServer.h"
#include "support/TestBytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>

namespace {

// This is the single message expected when fetching over HTTP fails through an error status, a
// closed port or a server that never answers.
const QString kDipFailure = QStringLiteral("无法获得DIP连接信息,请检查网络是否畅通.");

// The key names of one section, in file order.
QStringList KeysOf(const QByteArray& content, const QByteArray& section)
{
    QStringList keys;
    bool inSection = false;
    // Lines are split on LF only, and trimming drops the CR of CRLF files. A header turns
    // inSection on only when it matches exactly, so the next header ends the section. For example,
    // "[db]\r\nproviderIdx=3\r\n[Login]\r\nLastLoginId=x" yields {"providerIdx"}.
    for (QByteArray line : content.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            inSection = line == '[' + section + ']';
            continue;
        }
        if (inSection && line.contains('='))
            keys.append(QString::fromLatin1(line.left(line.indexOf('='))));
    }
    return keys;
}

// Every member set to a distinct value.
void FillMembers(TDBConfiger& c)
{
    // Distinct values show which member ended up in which key. The password values contain spaces
    // and the file path is non-ASCII, to exercise storage.
    c.m_mssqlServer = QStringLiteral("srv1");
    c.m_mssqlPort = 2433;
    c.m_mssqlDb = QStringLiteral("hrdb");
    c.m_mssqlUser = QStringLiteral("sa");
    c.m_mssqlPw = QStringLiteral("ms pw");
    c.m_jetfile = QStringLiteral("/data/人事.db");
    c.m_jetUser = QStringLiteral("admin");
    c.m_jetPw = QStringLiteral("jetpw");
    c.m_dipUrl = QStringLiteral("http://dip.example/q.asp");
    c.m_dipUser = QStringLiteral("王五");
    c.m_pgHost = QStringLiteral("pghost");
    c.m_pgPort = 5544;
    c.m_pgDb = QStringLiteral("hr");
    c.m_pgUser = QStringLiteral("hruser");
    c.m_pgPw = QStringLiteral("pg pw");
}

} // namespace

class TDBConfigerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void connectionStringPerProvider_data();
    void connectionStringPerProvider();
    void dipStoresEmptyStringKeptAfterSwitchingBack();
    void saveConfigWritesExactlyTheKeys();
    void saveConfigKeepsOtherWritersSections();
    void everyWriteLeavesTheFileToItsOwner_data();
    void everyWriteLeavesTheFileToItsOwner();
    void secretsReadBackExactly_data();
    void secretsReadBackExactly();
    void missingFileGivesDefaults();
    void damagedFileGivesDefaults_data();
    void damagedFileGivesDefaults();

    void aliasFollowsSmartConnection_data();
    void aliasFollowsSmartConnection();
    void aliasWithoutPortNamesServerOnly();
    void portResolverReadsAlias_data();
    void portResolverReadsAlias();

    void dipReply_data();
    void dipReply();
    void dipUserIsPercentEncoded();
    void dipUnreachableOrSilentShowsMessage_data();
    void dipUnreachableOrSilentShowsMessage();
    void dipAcceptsOnlyWebAddresses_data();
    void dipAcceptsOnlyWebAddresses();

private:
    QString Dir() const { return m_dir->path(); }
    QString Ini() const { return m_dir->path() + QStringLiteral("/cfg.ini"); }

    // init recreates the directory for every test function and data row, so files never carry over
    // between cases.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TDBConfigerTest::init()
{
    // Replacing the pointer deletes the previous directory and its contents first.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TDBConfigerTest::connectionStringPerProvider_data()
{
    // The provider column is the raw providerIdx. Rows use 0 for SQL Server, 1 for a file database
    // and 3 for PostgreSQL, matching the engine column.
    QTest::addColumn<int>("provider");
    QTest::addColumn<bool>("defaultCon");
    // stored is what SaveConfig scrambles into ConnStr, and toTry is what GetConnectionString
    // returns. They differ only in the row where defaultCon selects the default database.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("toTry");
    QTest::addColumn<int>("engine");

    const QString mssql = QStringLiteral(
        "Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;Password=ms pw;Initial Catalog=hrdb;"
        "Data Source=srv1;Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;Workstation ID=QMHRM;"
        "Use Encryption for Data=False;Tag with column collation when possible=False");
    const QString chosenFile = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Mode = ReadWrite;Jet OLEDB:Database "
                                              "Password=jetpw;Data Source=/data/人事.db;Persist Security Info=True");
    // The default-file string uses TDatabase::DefaultDatabasePath and a fixed password, not the
    // filled jetfile and jetPw members.
    const QString defaultFile = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database "
                                               "Password=brindlep;Persist Security Info=True")
                                    .arg(TDatabase::DefaultDatabasePath());
    const QString pg = QStringLiteral("Provider=PostgreSQL;Data Source=pghost;Port=5544;Initial Catalog=hr;"
                                      "User ID=hruser;Password=pg pw;Persist Security Info=True");

    // defaultCon is true here, but for SQL Server and PostgreSQL it changes nothing: the stored
    // and returned strings are the same.
    QTest::newRow("sql server") << 0 << true << mssql << mssql << int(TDbEngine::SqlServer);
    QTest::newRow("chosen file") << 1 << false << chosenFile << chosenFile << int(TDbEngine::Sqlite);
    // The chosen-file string is stored even when the default database is used.
    QTest::newRow("default file") << 1 << true << chosenFile << defaultFile << int(TDbEngine::Sqlite);
    QTest::newRow("postgresql") << 3 << true << pg << pg << int(TDbEngine::PostgreSql);
}

void TDBConfigerTest::connectionStringPerProvider()
{
    QFETCH(int, provider);
    QFETCH(bool, defaultCon);
    QFETCH(QString, stored);
    QFETCH(QString, toTry);
    QFETCH(int, engine);

    TDBConfiger config(Dir());
    FillMembers(config);
    config.m_providerIdx = provider;
    config.m_defaultCon = defaultCon;
    QVERIFY(config.SaveConfig());

    // ConnStr is stored scrambled, so it is read as raw bytes and unscrambled before comparing.
    QCOMPARE(PlainFromScrambled(TIniFile(Ini()).ReadBytes(QStringLiteral("db"), QStringLiteral("ConnStr"))), stored);
    QCOMPARE(config.GetConnectionString(), toTry);
    // A fresh instance reading the same directory must produce the same string, which proves
    // everything needed was persisted.
    QCOMPARE(TDBConfiger(Dir()).GetConnectionString(), toTry);
    // The provider text must be recognized by the connection-string parser as the expected engine.
    QCOMPARE(int(TConnectionString::Parse(toTry).engine), engine);
}

void TDBConfigerTest::dipStoresEmptyStringKeptAfterSwitchingBack()
{
    TDBConfiger config(Dir());
    FillMembers(config);
    QVERIFY(config.SaveConfig()); // SQL Server first: a non-empty ConnStr
    config.m_providerIdx = TDBConfiger::Dip;
    QVERIFY(config.SaveConfig());
    // Saving under Dip keeps the ConnStr key rather than removing it.
    QVERIFY(TIniFile(Ini()).HasKey(QStringLiteral("db"), QStringLiteral("ConnStr")));

    config.m_providerIdx = TDBConfiger::MsSql;
    // After switching back to SQL Server without saving, the string is expected to be empty, the
    // value saved under Dip, even though the SQL Server members are still filled.
    QCOMPARE(config.GetConnectionString(), QString());
    TDBConfiger reread(Dir());
    // The reread copy confirms that providerIdx was persisted as Dip.
    QCOMPARE(reread.m_providerIdx, int(TDBConfiger::Dip));
    reread.m_providerIdx = TDBConfiger::MsSql;
    QCOMPARE(reread.GetConnectionString(), QString());
}

void TDBConfigerTest::saveConfigWritesExactlyTheKeys()
{
    TDBConfiger config(Dir());
    FillMembers(config);
    config.m_providerIdx = TDBConfiger::Postgres;
    config.m_defaultCon = false;
    QVERIFY(config.SaveConfig());

    const QByteArray content = FileBytes(Ini());
    // Both lists are sorted, so only the set of keys matters, not file order. A duplicated key
    // would still show up as an extra entry.
    QStringList keys = KeysOf(content, "db");
    keys.sort();
    // There are eighteen keys, and smartCon is not one of them. It is not written, so it rereads
    // as false, as checked at the end.
    QStringList expected = {"providerIdx", "defaultCon", "mssqlServer", "mssqlPort", "mssqlDb", "mssqlUser",
                            "mssqlPw",     "jetfile",    "jetUser",     "jetPw",     "dipUrl",  "dipUser",
                            "ConnStr",     "pgHost",     "pgPort",      "pgDb",      "pgUser",  "pgPw"};
    expected.sort();
    QCOMPARE(keys, expected);

    const TIniFile ini(Ini());
    const QString db = QStringLiteral("db");
    QCOMPARE(ini.ReadString(db, "mssqlPort"), QStringLiteral("2433"));
    QCOMPARE(ini.ReadString(db, "providerIdx"), QStringLiteral("3"));
    // Booleans are stored as 0 or 1, and numbers as decimal text.
    QCOMPARE(ini.ReadString(db, "defaultCon"), QStringLiteral("0"));
    QCOMPARE(ini.ReadString(db, "dipUser"), QStringLiteral("王五"));
    // Plain text values are stored as GBK bytes.
    QCOMPARE(ini.ReadBytes(db, "dipUser"), ToGbk(QStringLiteral("王五")));
    // jetfile is treated like the passwords. For each, the GBK form of its plain value must not
    // appear anywhere in the file.
    for (const char* secret : {"mssqlPw", "jetfile", "jetPw", "pgPw"}) {
        const QByteArray stored = ini.ReadBytes(db, secret);
        QVERIFY2(!content.contains(ToGbk(PlainFromScrambled(stored))), secret); // not readable at a glance
    }
    // For this value, the stored bytes equal ScrambledForm of the plain password.
    QCOMPARE(ini.ReadBytes(db, "mssqlPw"), ScrambledForm(QStringLiteral("ms pw")));

    const TDBConfiger reread(Dir());
    QCOMPARE(reread.m_providerIdx, 3);
    QCOMPARE(reread.m_defaultCon, false);
    QCOMPARE(reread.m_mssqlServer, config.m_mssqlServer);
    QCOMPARE(reread.m_mssqlPort, 2433);
    QCOMPARE(reread.m_mssqlDb, config.m_mssqlDb);
    QCOMPARE(reread.m_mssqlUser, config.m_mssqlUser);
    QCOMPARE(reread.m_mssqlPw, config.m_mssqlPw);
    QCOMPARE(reread.m_jetfile, config.m_jetfile);
    QCOMPARE(reread.m_jetUser, config.m_jetUser);
    QCOMPARE(reread.m_jetPw, config.m_jetPw);
    QCOMPARE(reread.m_dipUrl, config.m_dipUrl);
    QCOMPARE(reread.m_dipUser, config.m_dipUser);
    QCOMPARE(reread.m_pgHost, config.m_pgHost);
    QCOMPARE(reread.m_pgPort, 5544);
    QCOMPARE(reread.m_pgDb, config.m_pgDb);
    QCOMPARE(reread.m_pgUser, config.m_pgUser);
    QCOMPARE(reread.m_pgPw, config.m_pgPw);
    QCOMPARE(reread.m_smartCon, false);
}

// cfg.ini holds database passwords: whichever part of the program writes it, and whether it
// existed before (readable by everyone, as an installation copies it) or not, it is left
// readable and writable by its owner only.
void TDBConfigerTest::everyWriteLeavesTheFileToItsOwner_data()
{
    // Writer 0 is SaveConfig, 1 is SetLastLoginId and 2 is WriteServerAlias. Each runs once with
    // no file and once with an existing file, giving six rows.
    QTest::addColumn<int>("writer");
    QTest::addColumn<bool>("existed");
    const char* writers[] = {"configuration", "last login", "server alias"};
    for (int writer = 0; writer < 3; ++writer) {
        QTest::addRow("%s, new file", writers[writer]) << writer << false;
        QTest::addRow("%s, existing file", writers[writer]) << writer << true;
    }
}

void TDBConfigerTest::everyWriteLeavesTheFileToItsOwner()
{
    QFETCH(int, writer);
    QFETCH(bool, existed);
    if (existed) {
        // The existing file holds an unrelated section and gets mode 0644, readable by group and
        // others.
        QVERIFY(WriteFile(Ini(), "[publish]\r\nb=beta\r\n"));
        QVERIFY(QFile::setPermissions(Ini(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ReadOther));
    }
    TDBConfiger config(Dir());
    FillMembers(config);
    switch (writer) {
    case 0:
        QVERIFY(config.SaveConfig());
        break;
    case 1:
        QVERIFY(config.SetLastLoginId(QStringLiteral("张三")));
        break;
    default:
        QVERIFY(config.WriteServerAlias(QStringLiteral("srv1"), QStringLiteral("2433"), false));
        break;
    }
    struct stat written
    {
    };
    QCOMPARE(::stat(QFile::encodeName(Ini()).constData(), &written), 0);
    // Only the permission bits are compared. The mode must be exactly 0600, so an existing 0644
    // file has to be narrowed, not kept as it was.
    QCOMPARE(written.st_mode & 0777, mode_t(0600));
    // Only SaveConfig stores the password. After the other writers it reads back empty, but the
    // file must still parse after the mode change.
    QCOMPARE(TDBConfiger(Dir()).m_mssqlPw, writer == 0 ? QStringLiteral("ms pw") : QString()); // still readable
}

void TDBConfigerTest::saveConfigKeepsOtherWritersSections()
{
    QVERIFY(WriteFile(Ini(), "[publish]\r\nb=beta\r\n"));
    // This instance reads the file before the login is recorded. SaveConfig must therefore merge
    // into the current file rather than write back its stale view, or the Login section would be
    // lost.
    TDBConfiger config(Dir());
    // Another part of the program records the login after the configuration was read.
    QVERIFY(TDBConfiger(Dir()).SetLastLoginId(QStringLiteral("张三")));
    FillMembers(config);
    QVERIFY(config.SaveConfig());

    const TIniFile ini(Ini());
    // Both the foreign publish section and the later login must survive the save.
    QCOMPARE(ini.ReadString(QStringLiteral("publish"), QStringLiteral("b")), QStringLiteral("beta"));
    QCOMPARE(ini.ReadString(QStringLiteral("Login"), QStringLiteral("LastLoginId")), QStringLiteral("张三"));
    QCOMPARE(TDBConfiger(Dir()).LastLoginId(), QStringLiteral("张三"));
    QCOMPARE(TDBConfiger(Dir()).m_mssqlServer, QStringLiteral("srv1"));
}

void TDBConfigerTest::secretsReadBackExactly_data()
{
    // The values cover leading, trailing and repeated spaces, Chinese text, a 36-character ASCII
    // string, and '=', ';' and brackets, which have meaning in both INI and connection-string
    // syntax.
    AddColumnRows<QString>("text", {{"spaces", QStringLiteral(" a b  c ")},
                                    {"chinese", QStringLiteral("人事密码")},
                                    {"longer than the key", QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789")},
                                    {"mixed", QStringLiteral(" 混合 text=与;空格 [x] ")}});
}

void TDBConfigerTest::secretsReadBackExactly()
{
    QFETCH(QString, text);
    TDBConfiger config(Dir());
    // The Jet provider with defaultCon false makes the connection string carry the typed jetfile
    // and jetPw, not the default database.
    config.m_providerIdx = TDBConfiger::Jet;
    config.m_defaultCon = false;
    config.m_mssqlPw = text;
    config.m_jetfile = text;
    config.m_jetPw = text;
    config.m_pgPw = text;
    QVERIFY(config.SaveConfig());

    TDBConfiger reread(Dir());
    QCOMPARE(reread.m_mssqlPw, text);
    QCOMPARE(reread.m_jetfile, text);
    QCOMPARE(reread.m_jetPw, text);
    QCOMPARE(reread.m_pgPw, text);
    // The stored connection string gives the database layer exactly the typed file and
    // password, whatever separators they hold.
    const TConnectionString parsed = TConnectionString::Parse(reread.GetConnectionString());
    // Only the data source is checked from the stored string. The password is checked on the next
    // line through Quote.
    QCOMPARE(parsed.dataSource, text);
    // Quote must wrap the text so that Parse returns it unchanged, even when it holds ';' or '='
    // and another field follows.
    QCOMPARE(TConnectionString::Parse(QStringLiteral("Provider=x;Password=%1;X=1").arg(TConnectionString::Quote(text)))
                 .password,
             text);
}

void TDBConfigerTest::missingFileGivesDefaults()
{
    // Handler messages must stay empty, because a missing file is not worth a warning.
    TRecordingMessageHandler messages;
    TDBConfiger config(Dir());
    // The defaults are provider 0, default connection on, ports 1433 and 5432, empty strings, and
    // an empty connection string.
    QCOMPARE(config.m_providerIdx, 0);
    QCOMPARE(config.m_defaultCon, true);
    QCOMPARE(config.m_mssqlPort, 1433);
    QCOMPARE(config.m_pgPort, 5432);
    QCOMPARE(config.m_mssqlServer, QString());
    QCOMPARE(config.m_mssqlPw, QString());
    QCOMPARE(config.m_dipUrl, QString());
    QCOMPARE(config.GetConnectionString(), QString());
    QVERIFY(messages.Messages().isEmpty());
    QVERIFY(!QFileInfo::exists(Ini())); // reading never creates the file

    QVERIFY(config.SaveConfig()); // the first OK does
    QVERIFY(QFileInfo::exists(Ini()));
}

void TDBConfigerTest::damagedFileGivesDefaults_data()
{
    // server is the expected mssqlServer. It survives when the db section parses, even if other
    // values in it are bad.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("server");

    // Subtracting one drops the terminating null. Embedded null bytes stay, because the length is
    // given explicitly.
    static const char junk[] = "\x00\xff\xfe[\x01=\x02\n\r\r\n==]]\x80\xa1=";
    QTest::newRow("junk bytes") << QByteArray(junk, sizeof(junk) - 1) << QString();
    QTest::newRow("no db section") << QByteArray("[Login]\r\nLastLoginId=sa\r\n") << QString();
    // Ports that are not numbers or are out of range fall back to 1433 and 5432, while the valid
    // server name is kept.
    QTest::newRow("ports not numbers") << QByteArray("[db]\r\nmssqlServer=s1\r\nmssqlPort=14x3\r\npgPort=abc\r\n")
                                       << QStringLiteral("s1");
    QTest::newRow("ports out of range") << QByteArray("[db]\nmssqlServer=s2\nmssqlPort=70000\npgPort=-1\n")
                                        << QStringLiteral("s2");
    // A providerIdx that is too large, negative or not a number falls back to 0.
    QTest::newRow("provider too large") << QByteArray("[db]\r\nproviderIdx=9\r\n") << QString();
    QTest::newRow("provider negative") << QByteArray("[db]\r\nproviderIdx=-1\r\n") << QString();
    QTest::newRow("provider not a number") << QByteArray("[db]\r\nproviderIdx=two\r\n") << QString();
    QTest::newRow("keys without values") << QByteArray("[db]\r\nproviderIdx\r\nmssqlPort=\r\nConnStr\r\n") << QString();
    // An unclosed header means the following keys are not read as db keys, so the server stays
    // empty.
    QTest::newRow("broken section header") << QByteArray("[db\r\nproviderIdx=1\r\nmssqlServer=x\r\n") << QString();
}

void TDBConfigerTest::damagedFileGivesDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, server);
    QVERIFY(WriteFile(Ini(), content));
    TRecordingMessageHandler messages;

    TDBConfiger config(Dir());
    QCOMPARE(config.m_providerIdx, 0);
    QCOMPARE(config.m_mssqlPort, 1433);
    QCOMPARE(config.m_pgPort, 5432);
    QCOMPARE(config.m_mssqlServer, server);
    // The result is ignored. Building the string from a damaged file must only stay silent.
    config.GetConnectionString();
    QVERIFY(messages.Messages().isEmpty());

    // The damaged file can be repaired by saving.
    config.m_mssqlServer = QStringLiteral("after");
    config.m_mssqlPort = 1500;
    QVERIFY(config.SaveConfig());
    const TDBConfiger reread(Dir());
    QCOMPARE(reread.m_mssqlServer, QStringLiteral("after"));
    QCOMPARE(reread.m_mssqlPort, 1500);
}

void TDBConfigerTest::aliasFollowsSmartConnection_data()
{
    QTest::addColumn<int>("provider");
    QTest::addColumn<bool>("smart");
    QTest::addColumn<int>("port");
    // resolved is the port ServerPort reads for srv1 afterwards, which is 0 when no alias is left.
    QTest::addColumn<QString>("alias"); // empty: no alias
    QTest::addColumn<int>("resolved");

    // With provider 0 and smart off, SaveConfig rewrites srv1's alias with the configured port,
    // replacing the 9999 written earlier. Even the default 1433 is written explicitly.
    QTest::newRow("default port") << 0 << false << 1433 << QStringLiteral("DBMSSOCN,srv1,1433") << 1433;
    QTest::newRow("other port") << 0 << false << 2433 << QStringLiteral("DBMSSOCN,srv1,2433") << 2433;
    // A smart connection removes srv1's alias, so ServerPort returns 0.
    QTest::newRow("smart removes") << 0 << true << 2433 << QString() << 0;
    // With another provider, SaveConfig leaves aliases alone and the earlier 9999 remains.
    QTest::newRow("other provider keeps") << 1 << true << 2433 << QStringLiteral("DBMSSOCN,srv1,9999") << 9999;
}

void TDBConfigerTest::aliasFollowsSmartConnection()
{
    QFETCH(int, provider);
    QFETCH(bool, smart);
    QFETCH(int, port);
    QFETCH(QString, alias);
    QFETCH(int, resolved);

    TDBConfiger config(Dir());
    // The alias for the unrelated server must survive every row, and is checked as 7777 at the
    // end.
    QVERIFY(config.WriteServerAlias(QStringLiteral("srv1"), QStringLiteral("9999"), false));
    QVERIFY(config.WriteServerAlias(QStringLiteral("other"), QStringLiteral("7777"), false));
    config.m_providerIdx = provider;
    config.m_mssqlServer = QStringLiteral("srv1");
    config.m_mssqlPort = port;
    config.m_smartCon = smart;
    QVERIFY(config.SaveConfig());

    const TIniFile ini(Ini());
    // HasKey tells a removed key apart from one left with an empty value.
    QCOMPARE(ini.HasKey(QStringLiteral("ConnectTo"), QStringLiteral("srv1")), !alias.isEmpty());
    QCOMPARE(ini.ReadString(QStringLiteral("ConnectTo"), QStringLiteral("srv1")), alias);
    QCOMPARE(TDBConfiger::ServerPort(Dir(), QStringLiteral("srv1")), resolved);
    QCOMPARE(TDBConfiger::ServerPort(Dir(), QStringLiteral("other")), 7777);
}

void TDBConfigerTest::aliasWithoutPortNamesServerOnly()
{
    TDBConfiger config(Dir());
    QVERIFY(config.WriteServerAlias(QStringLiteral("srv2"), QString(), false));
    QCOMPARE(TIniFile(Ini()).ReadString(QStringLiteral("ConnectTo"), QStringLiteral("srv2")),
             QStringLiteral("DBMSSOCN,srv2"));
    // With no port in the alias, ServerPort gives 0.
    QCOMPARE(TDBConfiger::ServerPort(Dir(), QStringLiteral("srv2")), 0);
}

void TDBConfigerTest::portResolverReadsAlias_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");

    // ServerPort takes the port from the third comma field of the alias for the server.
    QTest::newRow("with port") << QByteArray("srv=DBMSSOCN,srv,1500") << QStringLiteral("srv") << 1500;
    // The server key matches regardless of case.
    QTest::newRow("server case differs") << QByteArray("SRV=DBMSSOCN,SRV,1500") << QStringLiteral("srv") << 1500;
    // Spaces around the port are ignored.
    QTest::newRow("spaces around port") << QByteArray("srv=DBMSSOCN,srv, 1600 ") << QStringLiteral("srv") << 1600;
    QTest::newRow("without port") << QByteArray("srv=DBMSSOCN,srv") << QStringLiteral("srv") << 0;
    QTest::newRow("port not a number") << QByteArray("srv=DBMSSOCN,srv,x1") << QStringLiteral("srv") << 0;
    // A value above the port range counts as no port, the same as a non-number.
    QTest::newRow("port out of range") << QByteArray("srv=DBMSSOCN,srv,99999") << QStringLiteral("srv") << 0;
    QTest::newRow("other server") << QByteArray("srv=DBMSSOCN,srv,1500") << QStringLiteral("srv3") << 0;
}

void TDBConfigerTest::portResolverReadsAlias()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, server);
    QFETCH(int, port);
    // Only the ConnectTo section is written, and no db section is needed for the lookup.
    QVERIFY(WriteFile(Ini(), "[ConnectTo]\r\n" + line + "\r\n"));
    QCOMPARE(TDBConfiger::ServerPort(Dir(), server), port);
}

void TDBConfigerTest::dipReply_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // result is the expected connection string, and alias is the expected ConnectTo entry for
    // srv9.
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("alias"); // empty: none written
    QTest::addColumn<QString>("message");

    const QString ok = QStringLiteral("Provider=SQLOLEDB.1;Data Source=srv9;User ID=sa;Password=p w;"
                                      "Initial Catalog=hrdb;Persist Security Info=True");
    const QString alias = QStringLiteral("DBMSSOCN,srv9,1500");
    // The reply lines are, in order: server, port, user, password and database name.
    const QByteArray five = "srv9\r\n1500\r\nsa\r\np w\r\nhrdb";

    // Five lines give Data Source=srv9, User ID=sa, Password=p w and Initial Catalog=hrdb. The
    // port 1500 goes into the srv9 alias, not into the string.
    QTest::newRow("five lines") << 200 << five << ok << alias << QString();
    // A single trailing line break, CRLF or LF, is accepted.
    QTest::newRow("five lines and a line break") << 200 << five + "\r\n" << ok << alias << QString();
    QTest::newRow("five LF lines") << 200 << QByteArray("srv9\n1500\nsa\np w\nhrdb\n") << ok << alias << QString();
    // A second trailing break counts as an empty sixth line. Anything but exactly five lines is
    // rejected without a message and without writing an alias.
    QTest::newRow("sixth empty line") << 200 << five + "\r\n\r\n" << QString() << QString() << QString();
    QTest::newRow("six lines") << 200 << five + "\r\nmore" << QString() << QString() << QString();
    QTest::newRow("four lines") << 200 << QByteArray("srv9\r\n1500\r\nsa\r\np w\r\n") << QString() << QString()
                                << QString();
    QTest::newRow("empty reply") << 200 << QByteArray() << QString() << QString() << QString();
    // Error statuses give an empty result and the failure message, even though the body itself is
    // valid.
    QTest::newRow("http 500") << 500 << five << QString() << QString() << kDipFailure;
    QTest::newRow("http 404") << 404 << five << QString() << QString() << kDipFailure;
}

void TDBConfigerTest::dipReply()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, result);
    QFETCH(QString, alias);
    QFETCH(QString, message);

    TTestHttpServer server;
    QVERIFY(server.Listen());
    server.SetResponse(status, body);
    TRecordingMessageHandler messages;

    TDBConfiger config(Dir());
    config.m_providerIdx = TDBConfiger::Dip;
    config.m_dipUrl = server.Url(QStringLiteral("/dip.asp")).toString();
    config.m_dipUser = QStringLiteral("hr");
    // With the Dip provider, GetConnectionString performs the fetch itself.
    QCOMPARE(config.GetConnectionString(), result);

    // Exactly one GET request is made, with the user passed as the user query parameter.
    QCOMPARE(server.RequestLines(), QList<QByteArray>{"GET /dip.asp?user=hr HTTP/1.1"});
    QCOMPARE(TIniFile(Ini()).ReadString(QStringLiteral("ConnectTo"), QStringLiteral("srv9")), alias);
    QCOMPARE(TDBConfiger::ServerPort(Dir(), QStringLiteral("srv9")), alias.isEmpty() ? 0 : 1500);
    // Messages are joined and trimmed, so one message compares directly and no message compares
    // equal to the empty string.
    QCOMPARE(messages.Messages().join(QLatin1Char('|')).trimmed(), message);
}

void TDBConfigerTest::dipUserIsPercentEncoded()
{
    TTestHttpServer server;
    QVERIFY(server.Listen());
    server.SetResponse(200, "srv9\r\n1500\r\nsa\r\npw\r\nhrdb\r\n");

    TDBConfiger config(Dir());
    config.m_dipUrl = server.Url(QStringLiteral("/dip")).toString();
    // '&', space, '+' and a non-ASCII character would all change the query if left raw. The
    // expected request shows each one percent-encoded, the last as its UTF-8 bytes.
    config.m_dipUser = QStringLiteral("a&b c+张");
    // FetchDipConnection is called directly, with providerIdx left at its default.
    QVERIFY(!config.FetchDipConnection().isEmpty());
    QCOMPARE(server.RequestLines(), QList<QByteArray>{"GET /dip?user=a%26b%20c%2B%E5%BC%A0 HTTP/1.1"});
}

void TDBConfigerTest::dipUnreachableOrSilentShowsMessage_data()
{
    AddColumnRows<bool>("listening", {{"nothing listens", false}, {"server never answers", true}});
}

void TDBConfigerTest::dipUnreachableOrSilentShowsMessage()
{
    QFETCH(bool, listening);
    // The server is started first to obtain a real port. In the not-listening row it is destroyed
    // afterwards, so the URL points at a closed port.
    auto server = std::make_unique<TTestHttpServer>();
    QVERIFY(server->Listen());
    // A silent server accepts the connection but never replies, so only the timeout ends the wait.
    server->SetSilent(true);
    const QString url = server->Url(QStringLiteral("/dip")).toString();
    if (!listening)
        server.reset(); // the port is closed again
    TRecordingMessageHandler messages;

    TDBConfiger config(Dir());
    config.m_dipUrl = url;
    // A 300 ms timeout keeps the silent case short.
    config.SetDipTimeout(300);
    QCOMPARE(config.FetchDipConnection(), QString());
    QCOMPARE(messages.Messages().size(), 1);
    QCOMPARE(messages.Last().trimmed(), kDipFailure);
    // A failed fetch writes nothing, and the file is not even created.
    QVERIFY(!QFileInfo::exists(Ini()));
}

void TDBConfigerTest::dipAcceptsOnlyWebAddresses_data()
{
    AddColumnRows<QString>("scheme", {{"file", QStringLiteral("file")},
                                      {"FILE in capitals", QStringLiteral("FILE")},
                                      {"qrc", QStringLiteral("qrc")},
                                      {"data", QStringLiteral("data")},
                                      {"ftp", QStringLiteral("ftp")}});
}

// A local file holding five lines would otherwise become the connection string.
void TDBConfigerTest::dipAcceptsOnlyWebAddresses()
{
    QFETCH(QString, scheme);
    QTemporaryDir files;
    const QString reply = files.filePath(QStringLiteral("dip.txt"));
    // The file holds a well-formed five-line reply, so only the scheme check can be what rejects
    // it.
    QVERIFY(WriteFile(reply, "evil\r\n1433\r\nsa\r\nsecret\r\nmaster\r\n"));
    TRecordingMessageHandler messages;
    TDBConfiger config(Dir());
    // The data URL carries five lines inline, with percent-encoded CRLF breaks.
    config.m_dipUrl = scheme == QLatin1String("data")
                          ? QStringLiteral("data:text/plain,evil%0D%0A1433%0D%0Asa%0D%0Ax%0D%0Am")
                          : scheme + QStringLiteral("://") + reply;
    config.SetDipTimeout(300);
    // The scheme check ignores case, as the capitalized FILE row shows.
    QCOMPARE(config.FetchDipConnection(), QString());
    QCOMPARE(messages.Messages().size(), 1);
    QVERIFY2(messages.Last().contains(QStringLiteral("http://")), qPrintable(messages.Last()));
    QVERIFY(!QFileInfo::exists(Ini())); // no server alias was written
}

QTEST_GUILESS_MAIN(TDBConfigerTest)
#include "tst_dbconfiger.moc"
