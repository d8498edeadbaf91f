#include "data/TPostgresDialect.h"

#include "data/TSqlScanner.h"

#include <QRegularExpression>

QString TPostgresDialect::NowFunction() const
{
    return QStringLiteral("date ") + DateLiteral(QDate::currentDate());
}

QString TPostgresDialect::AgeExpression(const QString& e) const
{
    return QStringLiteral(" (%1 - extract(year from %2)::integer) ").arg(QDate::currentDate().year()).arg(e);
}

QString TPostgresDialect::DaysFromToday(const QString& e) const
{
    return QStringLiteral("((%1)::date - %2)").arg(e, NowFunction());
}

QString TPostgresDialect::Translate(const QString& sql) const
{
    // [Name] becomes the quoted lower-case name: tables are created with unquoted names,
    // which PostgreSQL folds to lower case.
    // like matches letters without regard to case, as on the other engines.
    static const QRegularExpression like(QStringLiteral("\\blike\\b"), QRegularExpression::CaseInsensitiveOption);
    QString out;
    for (const TSqlSegment& segment : ScanSql(sql)) {
        if (segment.kind == TSqlSegment::Kind::Bracketed) {
            out += QuoteIdentifier(segment.text.mid(1, segment.text.size() - 2));
        } else if (segment.kind == TSqlSegment::Kind::Plain) {
            QString plain = segment.text;
            out += plain.replace(like, QStringLiteral("ilike"));
        } else {
            out += segment.text;
        }
    }
    return TopAsLimit(ReplaceToday(out, NowFunction()));
}

QString TPostgresDialect::KeyLockStatement(const QString& table) const
{
    return QStringLiteral("select pg_advisory_xact_lock(hashtext('qmkey.%1'))").arg(table.toLower());
}

const TColumnTypeNames& TPostgresDialect::TypeNames() const
{
    static const TColumnTypeNames names{"INTEGER", "DOUBLE PRECISION", "NUMERIC(18,2)", "VARCHAR(%1)", "TEXT",
                                        "DATE",    "TIMESTAMP",        "BOOLEAN",       "BYTEA"};
    return names;
}

QString TPostgresDialect::QuoteIdentifier(const QString& name) const
{
    return QLatin1Char('"') + name.toLower() + QLatin1Char('"');
}

QStringList TPostgresDialect::SetupStatements() const
{
    // year(), month() and day() as the statements of the program use them.
    QStringList out;
    for (const char* part : {"year", "month", "day"}) {
        out << QStringLiteral("create or replace function %1(d timestamp) returns integer language sql immutable "
                              "as 'select extract(%1 from d)::integer'")
                   .arg(QLatin1String(part));
    }
    return out;
}

QStringList TPostgresDialect::CreateScratchTable(const QString& name, const QString& select) const
{
    // Room in every page, so that whole-table updates write new row versions beside the old.
    return {QStringLiteral("create temporary table %1 with (fillfactor=40) as %2").arg(name, select),
            QStringLiteral("create index ix_%1 on %1 (Id)").arg(name)};
}

QString TPostgresDialect::DropScratchTable(const QString& name) const
{
    return QStringLiteral("drop table if exists pg_temp.%1").arg(name);
}

QList<TSqlDialect::TFormulaFunction> TPostgresDialect::EngineFormulaFunctions() const
{
    return {{"GREATEST", 2, 9}, {"LEAST", 2, 9}, {"TRUNC", 1, 2}, {"SIGN", 1, 1},
            {"POWER", 2, 2},    {"SQRT", 1, 1},  {"MOD", 2, 2}};
}

QString TPostgresDialect::FormulaCall(const QString& name, const QStringList& args) const
{
    // round(x, n), trunc(x, n) and mod exist for numeric only; values of items are double.
    const bool numeric = (args.size() == 2 && (name == QLatin1String("ROUND") || name == QLatin1String("TRUNC"))) ||
                         name == QLatin1String("MOD");
    if (!numeric)
        return TSqlDialect::FormulaCall(name, args);
    QStringList cast = args;
    cast[0] = QStringLiteral("CAST(%1 AS numeric)").arg(args[0]);
    if (name == QLatin1String("MOD"))
        cast[1] = QStringLiteral("CAST(%1 AS numeric)").arg(args[1]);
    else
        cast[1] = QStringLiteral("CAST(%1 AS integer)").arg(args[1]); // the number of decimals
    return TSqlDialect::FormulaCall(name, cast);
}
