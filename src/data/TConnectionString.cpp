#include "data/TConnectionString.h"

#include <QStringList>

namespace {

// Splits "Key=Value;Key=Value" into its pairs; keys are compared without regard to case
// and surrounding spaces ("Mode = ReadWrite").
QString Lookup(const QString& text, const QString& key)
{
    const QStringList parts = text.split(QLatin1Char(';'));
    for (const QString& part : parts) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (part.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

} // namespace

QString TConnectionString::ConnectionValue(const QString& text, const QString& key)
{
    const qsizetype p = text.indexOf(key);
    if (p < 0)
        return {};
    const QString rest = text.mid(p + key.size() + 1);
    const qsizetype end = rest.indexOf(QLatin1Char(';'));
    return end < 0 ? QString() : rest.left(end);
}

TConnectionString TConnectionString::Parse(const QString& text)
{
    TConnectionString c;
    c.provider = Lookup(text, QStringLiteral("Provider"));
    c.dataSource = Lookup(text, QStringLiteral("Data Source"));
    c.database = Lookup(text, QStringLiteral("Initial Catalog"));
    c.user = Lookup(text, QStringLiteral("User ID"));
    c.password = Lookup(text, QStringLiteral("Password"));
    c.port = Lookup(text, QStringLiteral("Port")).toInt();
    if (c.provider.isEmpty())
        c.engine = TDbEngine::None;
    else if (c.provider.compare(kJetProvider, Qt::CaseInsensitive) == 0)
        c.engine = TDbEngine::Sqlite;
    else if (c.provider.compare(kPostgresProvider, Qt::CaseInsensitive) == 0)
        c.engine = TDbEngine::PostgreSql;
    else
        c.engine = TDbEngine::SqlServer;
    return c;
}
