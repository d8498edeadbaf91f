#include "data/TSchemaBuilder.h"

#include "data/TDatabase.h"
#include "data/TTransaction.h"

#include <QSet>
#include <QSqlRecord>

namespace {

QSet<QString> LowerCased(const QStringList& names)
{
    QSet<QString> out;
    for (const QString& n : names)
        out.insert(n.toLower());
    return out;
}

QString ColumnClause(const TColumnDef& c, const TSqlDialect& d, bool inKey)
{
    QString clause = d.QuoteIdentifier(c.name) + QLatin1Char(' ') + d.ColumnType(c);
    if (c.notNull || inKey)
        clause += QStringLiteral(" NOT NULL");
    return clause;
}

QString IndexStatement(const TTableDef& table, const TIndexDef& index, const TSqlDialect& d, bool ifNotExists)
{
    QStringList columns;
    for (const QString& c : index.columns)
        columns << d.QuoteIdentifier(c);
    return QStringLiteral("CREATE %1INDEX %2%3 ON %4 (%5)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
             ifNotExists ? QStringLiteral("IF NOT EXISTS ") : QString(), d.QuoteIdentifier(index.name),
             d.QuoteIdentifier(table.name), columns.join(QStringLiteral(", ")));
}

} // namespace

QStringList TSchemaBuilder::CreateTableStatements(const TTableDef& table, const TSqlDialect& d)
{
    QStringList parts;
    const QSet<QString> key = LowerCased(table.primaryKey);
    for (const TColumnDef& c : table.columns)
        parts << ColumnClause(c, d, key.contains(c.name.toLower()));
    if (!table.primaryKey.isEmpty()) {
        QStringList keyColumns;
        for (const QString& k : table.primaryKey)
            keyColumns << d.QuoteIdentifier(k);
        parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)")
                     .arg(d.QuoteIdentifier(QStringLiteral("pk_") + table.name), keyColumns.join(QStringLiteral(", ")));
    }
    QStringList out;
    out << QStringLiteral("CREATE TABLE %1 (\n    %2\n)")
               .arg(d.QuoteIdentifier(table.name), parts.join(QStringLiteral(",\n    ")));
    for (const TIndexDef& index : table.indexes)
        out << IndexStatement(table, index, d, false);
    return out;
}

QString TSchemaBuilder::AddColumnStatement(const TTableDef& table, const TColumnDef& column, const TSqlDialect& d)
{
    const QString add = d.Engine() == TDbEngine::SqlServer ? QStringLiteral("ADD") : QStringLiteral("ADD COLUMN");
    TColumnDef nullable = column;
    nullable.notNull = false; // rows already stored have no value for it
    return QStringLiteral("ALTER TABLE %1 %2 %3")
        .arg(d.QuoteIdentifier(table.name), add, ColumnClause(nullable, d, false));
}

void TSchemaBuilder::EnsureSchema()
{
    const TSqlDialect& d = m_db.Dialect();
    // The table list is read inside the write transaction, and PostgreSQL first takes a
    // lock of its own: two programs starting on one new database at the same moment then
    // create it once, the second one waits and finds it complete.
    TTransaction transaction(m_db);
    if (d.Engine() == TDbEngine::PostgreSql)
        m_db.ExecCommand(QStringLiteral("select pg_advisory_xact_lock(hashtext('qmhrm.schema'))"));
    const QSet<QString> existing = LowerCased(m_db.Connection().tables(QSql::Tables));
    const bool fresh = existing.isEmpty();
    // Another program's database (or the wrong catalogue) is never changed: without all of
    // the tables every database of this program has had from the start, it is refused.
    if (!fresh) {
        for (const char* own : {"operator", "keyvalue", "syscols", "employee", "empjoin"})
            if (!existing.contains(QLatin1String(own)))
                throw TQmError(QStringLiteral("数据库 %1 不是本系统的数据库, 也不是空数据库, 没有做任何修改. "
                                              "请选择本系统的数据库或一个空数据库.")
                                   .arg(m_db.DatabaseName()));
    }
    if (d.Engine() == TDbEngine::PostgreSql) {
        QSqlQuery q = m_db.OpenQuery(QStringLiteral("select count(*) from pg_proc where proname = 'year'"));
        if (!q.next() || q.value(0).toInt() == 0)
            for (const QString& statement : d.SetupStatements())
                m_db.ExecCommand(statement);
    } else if (fresh) {
        for (const QString& statement : d.SetupStatements())
            m_db.ExecCommand(statement);
    }
    for (const TTableDef& table : m_tables) {
        if (!existing.contains(table.name.toLower())) {
            for (const QString& statement : CreateTableStatements(table, d))
                m_db.ExecCommand(statement);
            InsertInitialRows(table);
            continue;
        }
        const QSqlRecord record =
            m_db.Connection().record(d.Engine() == TDbEngine::PostgreSql ? table.name.toLower() : table.name);
        QSet<QString> columns;
        for (int i = 0; i < record.count(); ++i)
            columns.insert(record.fieldName(i).toLower());
        for (const TColumnDef& c : table.columns)
            if (!columns.contains(c.name.toLower()))
                m_db.ExecCommand(AddColumnStatement(table, c, d));
        if (d.Engine() != TDbEngine::SqlServer)
            for (const TIndexDef& index : table.indexes)
                m_db.ExecCommand(IndexStatement(table, index, d, true));
    }
    transaction.Commit();
}

void TSchemaBuilder::InsertInitialRows(const TTableDef& table)
{
    const TSqlDialect& d = m_db.Dialect();
    for (const TInitialRow& row : table.initialRows) {
        QStringList columns;
        QStringList values;
        TDBParameters params;
        int i = 0;
        for (const auto& [name, value] : row) {
            columns << d.QuoteIdentifier(name);
            const QString param = QStringLiteral("p%1").arg(i++);
            values << QLatin1Char(':') + param;
            params << DBParam(param, value);
        }
        m_db.ExecCommand(
            QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(d.QuoteIdentifier(table.name), columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
            params);
    }
}
