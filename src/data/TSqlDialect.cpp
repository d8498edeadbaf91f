#include "data/TSqlDialect.h"

#include "data/TPostgresDialect.h"
#include "data/TSqlScanner.h"
#include "data/TSqlServerDialect.h"
#include "data/TSqliteDialect.h"

#include <QRegularExpression>

std::unique_ptr<TSqlDialect> TSqlDialect::Create(TDbEngine engine)
{
    switch (engine) {
    case TDbEngine::Sqlite:
        return std::make_unique<TSqliteDialect>();
    case TDbEngine::PostgreSql:
        return std::make_unique<TPostgresDialect>();
    case TDbEngine::SqlServer:
        return std::make_unique<TSqlServerDialect>();
    case TDbEngine::None:
        break;
    }
    return std::make_unique<TSqliteDialect>();
}

QString TSqlDialect::DateLiteral(const QDate& date) const
{
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString TSqlDialect::TextLiteral(const QString& text) const
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

QString TSqlDialect::Translate(const QString& sql) const
{
    return sql;
}

int TSqlDialect::TakeTop(QString& sql)
{
    static const QRegularExpression top(QStringLiteral("^(\\s*select\\s+)top\\s+(\\d+)\\s+"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = top.match(sql);
    if (!m.hasMatch())
        return 0;
    const int n = m.captured(2).toInt();
    sql.replace(0, m.capturedLength(0), m.captured(1));
    return n;
}

QString TSqlDialect::TopAsLimit(QString sql)
{
    const int top = TakeTop(sql);
    if (top > 0) {
        while (sql.endsWith(QLatin1Char(';')) || sql.endsWith(QLatin1Char(' ')))
            sql.chop(1);
        sql += QStringLiteral(" limit %1").arg(top);
    }
    return sql;
}

QString TSqlDialect::ReplaceToday(const QString& sql, const QString& today)
{
    static const QRegularExpression functions(
        QStringLiteral("\\b(GetDate|Now|Date)\\s*\\(\\s*\\)|\\bNow\\b(?!\\s*\\()"),
        QRegularExpression::CaseInsensitiveOption);
    QString out;
    for (const TSqlSegment& segment : ScanSql(sql)) {
        if (segment.kind == TSqlSegment::Kind::Plain) {
            QString plain = segment.text;
            plain.replace(functions, today);
            out += plain;
        } else {
            out += segment.text;
        }
    }
    return out;
}

QString TSqlDialect::ColumnType(const TColumnDef& c) const
{
    const TColumnTypeNames& n = TypeNames();
    switch (c.type) {
    case TColumnType::Integer:
        return QString::fromLatin1(n.integer);
    case TColumnType::Float:
        return QString::fromLatin1(n.floating);
    case TColumnType::Money:
        return QString::fromLatin1(n.money);
    case TColumnType::Text:
        return QString::fromLatin1(n.text).arg(c.size > 0 ? c.size : 50);
    case TColumnType::Memo:
        return QString::fromLatin1(n.memo);
    case TColumnType::Date:
        return QString::fromLatin1(n.date);
    case TColumnType::DateTime:
        return QString::fromLatin1(n.dateTime);
    case TColumnType::Boolean:
        return QString::fromLatin1(n.boolean);
    case TColumnType::Blob:
        return QString::fromLatin1(n.blob);
    }
    return QString::fromLatin1(n.memo);
}

QStringList TSqlDialect::CreateScratchTable(const QString& name, const QString& select) const
{
    return {QStringLiteral("create temporary table %1 as %2").arg(name, select),
            QStringLiteral("create index ix_%1 on %1 (Id)").arg(name)};
}

QString TSqlDialect::DropScratchTable(const QString& name) const
{
    return QStringLiteral("drop table if exists temp.%1").arg(name);
}

QList<TSqlDialect::TFormulaFunction> TSqlDialect::FormulaFunctions() const
{
    QList<TFormulaFunction> out{{"ABS", 1, 1},     {"ROUND", 1, 2},    {"FLOOR", 1, 1},
                                {"CEILING", 1, 1}, {"COALESCE", 2, 9}, {"NULLIF", 2, 2}};
    out += EngineFormulaFunctions();
    return out;
}

QString TSqlDialect::FormulaCall(const QString& name, const QStringList& args) const
{
    return name + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
}
