/*
 * Reads and writes OLE DB style "Key=Value;..." strings. Parse looks up each known key with Lookup
 * and picks the engine from the provider. Quote writes a value in the form Lookup reads back as it
 * was. ConnectionValue is a plainer lookup that finds the key case-sensitively by position.
 */
#include "data/TConnectionString.h"

#include <QStringList>

namespace {

// Finds a key in "Key=Value;Key=Value"; keys are compared without regard to case and
// surrounding spaces ("Mode = ReadWrite"). A value in double quotes may hold ";" and
// doubled quotes.
QString Lookup(const QString& text, const QString& key)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Each pass reads one part, from i up to its terminating ";", and compares its name; the first
    // part whose name matches the key wins.
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        if (eq < 0)
            return {};
        // For example, "abc;Port=5" skips "abc" and continues at "Port".
        if (semicolon >= 0 && semicolon < eq) { // a part without "="
            i = semicolon + 1;
            continue;
        }
        const QString name = text.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        // Only spaces are skipped before the value, so a quote after them still opens a quoted
        // value.
        while (j < n && text.at(j) == QLatin1Char(' '))
            ++j;
        QString value;
        if (j < n && text.at(j) == QLatin1Char('"')) {
            ++j;
            while (j < n) {
                if (text.at(j) == QLatin1Char('"')) {
                    // Inside quotes a pair of quotes is one literal quote, so "x""y" yields x"y; a
                    // single quote ends the value.
                    if (j + 1 < n && text.at(j + 1) == QLatin1Char('"')) {
                        value += QLatin1Char('"');
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                value += text.at(j++);
            }
            // Anything between the closing quote and the next ";" is ignored.
            const qsizetype end = text.indexOf(QLatin1Char(';'), j);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), j);
            // An unquoted value ends at the next ";" and loses its surrounding spaces.
            value = text.mid(j, (end < 0 ? n : end) - j).trimmed();
            i = end < 0 ? n : end + 1;
        }
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

} // namespace

QString TConnectionString::Quote(const QString& value)
{
    // A value with no ";", no leading quote and no outer spaces is written unchanged.
    const bool plain =
        !value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) && value.trimmed() == value;
    if (plain)
        return value;
    return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString TConnectionString::ConnectionValue(const QString& text, const QString& key)
{
    const qsizetype p = text.indexOf(key);
    if (p < 0)
        return {};
    // Skips the key and the one character after it; the key is matched anywhere in the text, not
    // only at a part's start.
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
    // A missing or non-numeric Port gives 0, the driver's default.
    c.port = Lookup(text, QStringLiteral("Port")).toInt();
    // Only Mode=Read, in any case, makes the connection read-only; ReadWrite or a missing key
    // leave it writable.
    c.readOnly = Lookup(text, QStringLiteral("Mode")).compare(QLatin1String("Read"), Qt::CaseInsensitive) == 0;
    // A missing Provider means no database; the Jet provider maps to the local SQLite file,
    // PostgreSQL to the server, and any other name to SQL Server.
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
