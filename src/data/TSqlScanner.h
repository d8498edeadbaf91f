#pragma once

#include <QList>
#include <QString>

// Splits a statement into the stretches that translation may touch and those it must
// leave alone: string literals ('it''s'), quoted identifiers ("x") and bracketed ones ([x]).
struct TSqlSegment
{
    enum class Kind
    {
        Plain,
        StringLiteral,
        Quoted,
        Bracketed
    };
    Kind kind = Kind::Plain;
    QString text; // the segment as written, quotes and brackets included
};

QList<TSqlSegment> ScanSql(const QString& sql);

// The named placeholders (":Name") of a statement outside literals, in order of
// appearance (a name may repeat), and the statement with each replaced by "?".
struct TPlaceholders
{
    QString positional;
    QStringList names;
    QList<qsizetype> offsets; // where each name's '?' is in positional
};

TPlaceholders ExtractPlaceholders(const QString& sql);
