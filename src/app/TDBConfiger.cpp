#include "app/TDBConfiger.h"

#include "app/ReplyWait.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TextUtils.h"
#include "settings/TDataFolder.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QUrl>

namespace {

const QString kDb = QStringLiteral("db");
const QString kLogin = QStringLiteral("Login");
const QString kConnectTo = QStringLiteral("ConnectTo");
const QString kConnStr = QStringLiteral("ConnStr");

// The machine name SQL Server shows for this program's sessions.
const QString kWorkstation = QStringLiteral("QMHRM");

QString IniPathIn(const QString& folder)
{
    return folder + QStringLiteral("/cfg.ini");
}

bool IsPort(int port)
{
    return port > 0 && port <= 65535;
}

// The reply body as text: UTF-8 when it is valid UTF-8, else the program's GBK.
QString DecodeBody(const QByteArray& body)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(body);
    return utf8.hasError() ? FromGbk(body) : text;
}

// Lines separated by CR LF or LF; one line break at the very end closes the last line
// and does not open another.
QStringList SplitLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool IsWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A GET run to completion on a local event loop. False on a network error, an HTTP error
// status, a redirect off the web or when the reply has not finished within the timeout.
bool HttpGet(const QUrl& url, int timeoutMs, QByteArray& body)
{
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    QByteArray received;
    if (!WaitForReplyBody(reply, timeoutMs, received) || !IsWebAddress(reply->url()))
        return false; // a redirect must stay on the web as well
    body = received;
    return true;
}

} // namespace

TDBConfiger::TDBConfiger() : TDBConfiger(TDataFolder::ConfigFolder()) {}

TDBConfiger::TDBConfiger(const QString& folder) : m_ini(IniPathIn(folder))
{
    Load();
}

void TDBConfiger::Load()
{
    m_providerIdx = m_ini.ReadInteger(kDb, QStringLiteral("providerIdx"), MsSql);
    if (m_providerIdx < 0 || m_providerIdx >= kProviderCount)
        m_providerIdx = MsSql;
    m_defaultCon = m_ini.ReadBool(kDb, QStringLiteral("defaultCon"), true);
    m_mssqlServer = m_ini.ReadString(kDb, QStringLiteral("mssqlServer"));
    m_mssqlPort = ReadPort(QStringLiteral("mssqlPort"), kDefaultMsSqlPort);
    m_mssqlDb = m_ini.ReadString(kDb, QStringLiteral("mssqlDb"));
    m_mssqlUser = m_ini.ReadString(kDb, QStringLiteral("mssqlUser"));
    m_mssqlPw = ReadSecret(QStringLiteral("mssqlPw"));
    m_jetfile = ReadSecret(QStringLiteral("jetfile"));
    m_jetUser = m_ini.ReadString(kDb, QStringLiteral("jetUser"));
    m_jetPw = ReadSecret(QStringLiteral("jetPw"));
    m_dipUrl = m_ini.ReadString(kDb, QStringLiteral("dipUrl"));
    m_dipUser = m_ini.ReadString(kDb, QStringLiteral("dipUser"));
    m_pgHost = m_ini.ReadString(kDb, QStringLiteral("pgHost"));
    m_pgPort = ReadPort(QStringLiteral("pgPort"), kDefaultPgPort);
    m_pgDb = m_ini.ReadString(kDb, QStringLiteral("pgDb"));
    m_pgUser = m_ini.ReadString(kDb, QStringLiteral("pgUser"));
    m_pgPw = ReadSecret(QStringLiteral("pgPw"));
}

int TDBConfiger::ReadPort(const QString& key, int defaultPort) const
{
    const int port = m_ini.ReadInteger(kDb, key, defaultPort);
    return IsPort(port) ? port : defaultPort;
}

QString TDBConfiger::ReadSecret(const QString& key) const
{
    return PlainFromScrambled(m_ini.ReadBytes(kDb, key));
}

bool TDBConfiger::WriteSecret(const QString& key, const QString& plain)
{
    return m_ini.WriteBytes(kDb, key, ScrambledForm(plain));
}

QString TDBConfiger::GetConnectionString()
{
    if (m_providerIdx == Jet && m_defaultCon)
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database Password=brindlep;"
                              "Persist Security Info=True")
            .arg(TDataFolder::EmbeddedDatabase());
    if (m_providerIdx == Dip)
        return FetchDipConnection();
    return ReadSecret(kConnStr);
}

namespace {
QString Q(const QString& value)
{
    return TConnectionString::Quote(value);
}
} // namespace

QString TDBConfiger::FileConnectionString(const QString& path)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Persist Security Info=True").arg(Q(path));
}

QString TDBConfiger::BuildConnectionString() const
{
    switch (m_providerIdx) {
    case MsSql:
        return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=%1;Password=%2;"
                              "Initial Catalog=%3;Data Source=%4;Use Procedure for Prepare=1;Auto Translate=True;"
                              "Packet Size=4096;Workstation ID=%5;Use Encryption for Data=False;"
                              "Tag with column collation when possible=False")
            .arg(Q(m_mssqlUser), Q(m_mssqlPw), Q(m_mssqlDb), Q(m_mssqlServer), kWorkstation);
    case Jet:
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Mode = ReadWrite;Jet OLEDB:Database Password=%1;"
                              "Data Source=%2;Persist Security Info=True")
            .arg(Q(m_jetPw), Q(m_jetfile));
    case Postgres:
        return QStringLiteral("Provider=PostgreSQL;Data Source=%1;Port=%2;Initial Catalog=%3;User ID=%4;Password=%5;"
                              "Persist Security Info=True")
            .arg(Q(m_pgHost), QString::number(m_pgPort), Q(m_pgDb), Q(m_pgUser), Q(m_pgPw));
    default:
        return {}; // Dip: built at each start from the look-up
    }
}

bool TDBConfiger::SaveConfig()
{
    m_ini.Reload();
    bool ok = m_ini.WriteString(kDb, QStringLiteral("mssqlServer"), m_mssqlServer);
    ok &= m_ini.WriteInteger(kDb, QStringLiteral("mssqlPort"), m_mssqlPort);
    ok &= m_ini.WriteString(kDb, QStringLiteral("mssqlDb"), m_mssqlDb);
    ok &= m_ini.WriteString(kDb, QStringLiteral("mssqlUser"), m_mssqlUser);
    ok &= WriteSecret(QStringLiteral("mssqlPw"), m_mssqlPw);
    ok &= WriteSecret(QStringLiteral("jetfile"), m_jetfile);
    ok &= m_ini.WriteString(kDb, QStringLiteral("jetUser"), m_jetUser);
    ok &= WriteSecret(QStringLiteral("jetPw"), m_jetPw);
    ok &= m_ini.WriteString(kDb, QStringLiteral("dipUrl"), m_dipUrl);
    ok &= m_ini.WriteString(kDb, QStringLiteral("dipUser"), m_dipUser);
    ok &= m_ini.WriteInteger(kDb, QStringLiteral("providerIdx"), m_providerIdx);
    ok &= m_ini.WriteBool(kDb, QStringLiteral("defaultCon"), m_defaultCon);
    ok &= m_ini.WriteString(kDb, QStringLiteral("pgHost"), m_pgHost);
    ok &= m_ini.WriteInteger(kDb, QStringLiteral("pgPort"), m_pgPort);
    ok &= m_ini.WriteString(kDb, QStringLiteral("pgDb"), m_pgDb);
    ok &= m_ini.WriteString(kDb, QStringLiteral("pgUser"), m_pgUser);
    ok &= WriteSecret(QStringLiteral("pgPw"), m_pgPw);
    if (m_providerIdx == MsSql)
        ok &= WriteServerAlias(m_mssqlServer, QString::number(m_mssqlPort), m_smartCon);
    ok &= WriteSecret(kConnStr, BuildConnectionString());
    return ok;
}

bool TDBConfiger::WriteServerAlias(const QString& server, const QString& port, bool remove)
{
    const QString name = server.trimmed();
    if (name.isEmpty())
        return true; // no server, nothing to resolve
    m_ini.Reload();
    if (remove)
        return m_ini.RemoveKey(kConnectTo, name);
    const QString target = port.isEmpty() ? name : name + QLatin1Char(',') + port;
    return m_ini.WriteString(kConnectTo, name, QStringLiteral("DBMSSOCN,") + target);
}

QString TDBConfiger::FetchDipConnection()
{
    QUrl url(m_dipUrl.trimmed());
    // Only a web server may hand out the connection: a file:// or other local address would
    // let any file on the machine inject a connection string.
    if (!IsWebAddress(url)) {
        ShowInfo(QStringLiteral("DIP地址必须是以 http:// 或 https:// 开头的网址,请检查连接配置."));
        return {};
    }
    QString query = url.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        query += QLatin1Char('&');
    query += QStringLiteral("user=") + QString::fromLatin1(QUrl::toPercentEncoding(m_dipUser));
    url.setQuery(query, QUrl::StrictMode);

    QByteArray body;
    if (!url.isValid() || !HttpGet(url, m_dipTimeoutMs, body)) {
        ShowInfo(QStringLiteral("无法获得DIP连接信息,请检查网络是否畅通."));
        return {};
    }
    const QStringList lines = SplitLines(DecodeBody(body));
    if (lines.size() != 5)
        return {};
    const QString& server = lines[0];
    WriteServerAlias(server, lines[1], false);
    return QStringLiteral("Provider=SQLOLEDB.1;Data Source=%1;User ID=%2;Password=%3;Initial Catalog=%4;"
                          "Persist Security Info=True")
        .arg(Q(server), Q(lines[2]), Q(lines[3]), Q(lines[4]));
}

QString TDBConfiger::LastLoginId() const
{
    return m_ini.ReadString(kLogin, QStringLiteral("LastLoginId"));
}

bool TDBConfiger::SetLastLoginId(const QString& loginId)
{
    m_ini.Reload();
    return m_ini.WriteString(kLogin, QStringLiteral("LastLoginId"), loginId);
}

QByteArray TDBConfiger::MainWindowGeometry() const
{
    return QByteArray::fromBase64(m_ini.ReadString(QStringLiteral("window"), QStringLiteral("geometry")).toLatin1());
}

bool TDBConfiger::SetMainWindowGeometry(const QByteArray& geometry)
{
    m_ini.Reload();
    return m_ini.WriteString(QStringLiteral("window"), QStringLiteral("geometry"),
                             QString::fromLatin1(geometry.toBase64()));
}

int TDBConfiger::ServerPort(const QString& folder, const QString& server)
{
    const TIniFile ini(IniPathIn(folder));
    const QStringList fields = ini.ReadString(kConnectTo, server.trimmed()).split(QLatin1Char(','));
    if (fields.size() < 3)
        return 0;
    bool ok = false;
    const int port = fields[2].trimmed().toInt(&ok);
    return ok && IsPort(port) ? port : 0;
}

void TDBConfiger::InstallServerPortResolver(const QString& folder)
{
    TDatabase::SetServerPortResolver([folder](const QString& server) { return ServerPort(folder, server); });
}
