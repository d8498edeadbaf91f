#include "data/TSqlScanner.h"

#include <QStringList>

QList<TSqlSegment> ScanSql(const QString& sql)
{
    QList<TSqlSegment> segments;
    QString plain;
    auto flushPlain = [&] {
        if (!plain.isEmpty())
            segments.append({TSqlSegment::Kind::Plain, plain});
        plain.clear();
    };
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == close) {
                    // A doubled quote inside a literal is part of it.
                    if (close != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            flushPlain();
            const auto kind = c == QLatin1Char('\'')  ? TSqlSegment::Kind::StringLiteral
                              : c == QLatin1Char('"') ? TSqlSegment::Kind::Quoted
                                                      : TSqlSegment::Kind::Bracketed;
            segments.append({kind, sql.mid(i, qMin(j + 1, n) - i)});
            i = j + 1;
            continue;
        }
        plain.append(c);
        ++i;
    }
    flushPlain();
    return segments;
}

TPlaceholders ExtractPlaceholders(const QString& sql)
{
    TPlaceholders result;
    for (const TSqlSegment& segment : ScanSql(sql)) {
        if (segment.kind != TSqlSegment::Kind::Plain) {
            result.positional += segment.text;
            continue;
        }
        const QString& t = segment.text;
        const qsizetype n = t.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = t.at(i);
            if (c != QLatin1Char(':')) {
                result.positional += c;
                continue;
            }
            // "::" is a PostgreSQL cast, not a placeholder.
            if (i + 1 < n && t.at(i + 1) == QLatin1Char(':')) {
                result.positional += QStringLiteral("::");
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && (t.at(j).isLetterOrNumber() || t.at(j) == QLatin1Char('_')))
                ++j;
            if (j == i + 1) {
                result.positional += c;
                continue;
            }
            result.names.append(t.mid(i + 1, j - i - 1));
            result.offsets.append(result.positional.size());
            result.positional += QLatin1Char('?');
            i = j - 1;
        }
    }
    return result;
}
