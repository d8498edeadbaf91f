/*
 * Builds, extends, drops and probes the table that belongs to one salary set, whose name is made
 * from the set's key. Every entry point that receives a table name passes it through CheckName
 * first, either directly or through Definition. Create writes its statements from the connection's
 * dialect. AddItemColumn and Drop go through ChangeSchema, which runs the statement in a
 * transaction under a lock timeout.
 */
#include "payroll/TgzAccountTable.h"

#include "data/SchemaDef.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TSchemaBuilder.h"
#include "data/TTransaction.h"

#include <QRegularExpression>

namespace {

// Table names come from keys, never from typed text; anything else is refused.
void CheckName(const QString& table)
{
    // Anchored at both ends, so "gz_accoutable12" passes, while "gz_accoutable" (no digits) and
    // "gz_accoutable1 x" are refused.
    static const QRegularExpression name(QStringLiteral("^gz_accoutable\\d+$"));
    if (!name.match(table).hasMatch())
        throw TQmError(QStringLiteral("工资账套表名不正确: %1").arg(table));
}

} // namespace

QString TgzAccountTable::NameOf(int accountId)
{
    // Key 12 gives "gz_accoutable12". A negative key gives "gz_accoutable-3", which CheckName
    // refuses.
    return QStringLiteral("gz_accoutable%1").arg(accountId);
}

TColumnDef TgzAccountTable::ItemColumn(int fieldId, int fieldType)
{
    TColumnDef c;
    c.name = QStringLiteral("f%1").arg(fieldId);
    // Item type 1 gives a 50-character text and 2 gives an integer; any other type value falls to
    // a float. The column is "f" plus the item's key, so item 7 becomes "f7".
    switch (fieldType) {
    case 1:
        c.type = TColumnType::Text;
        c.size = 50;
        break;
    case 2:
        c.type = TColumnType::Integer;
        break;
    default:
        c.type = TColumnType::Float;
        break;
    }
    return c;
}

TTableDef TgzAccountTable::Definition(const QString& table)
{
    CheckName(table);
    // The definition is built nameless and named afterwards. The unique index on MonthempId allows
    // one pay row per employee-month.
    TTableDef t = SchemaDef::table("", {SchemaDef::key("Id"), SchemaDef::col("MonthempId", TColumnType::Integer)},
                                   {QStringLiteral("Id")});
    t.name = table;
    SchemaDef::uniqueIndex(t, {QStringLiteral("MonthempId")});
    return t;
}

void TgzAccountTable::Create(TDatabase& db, const QString& table)
{
    for (const QString& statement : TSchemaBuilder::CreateTableStatements(Definition(table), db.Dialect()))
        db.ExecCommand(statement);
}

void TgzAccountTable::AddItemColumn(TDatabase& db, const QString& table, int fieldId, int fieldType)
{
    ChangeSchema(db,
                 TSchemaBuilder::AddColumnStatement(Definition(table), ItemColumn(fieldId, fieldType), db.Dialect()));
}

void TgzAccountTable::Drop(TDatabase& db, const QString& table)
{
    CheckName(table);
    ChangeSchema(db, QStringLiteral("drop table ") + db.Dialect().QuoteIdentifier(table));
}

void TgzAccountTable::ChangeSchema(TDatabase& db, const QString& statement)
{
    // A backup (pg_dump) or an open pay sheet on another workstation holds the table: the
    // change waits a few seconds, not until the other is done, and then says why.
    TTransaction transaction(db);
    const TSqlDialect& dialect = db.Dialect();
    // An empty statement means the dialect offers no lock timeout, and the change then waits as
    // the engine decides.
    if (const QString limit = dialect.LockTimeoutStatement(kSchemaLockMilliseconds); !limit.isEmpty())
        db.ExecCommand(limit);
    try {
        db.ExecCommand(statement);
    } catch (const TQmError& e) {
        // Only the engine's lock error is turned into the plain message; any other error is
        // rethrown unchanged.
        if (e.Message() == QString::fromUtf8(TDatabase::kLocked))
            throw TQmError(QStringLiteral("其他用户正在备份或使用该账套, 请稍后再试"));
        throw;
    }
    // The limit is reset with the dialect's statement for -1 before the commit, so it does not
    // outlast this change.
    if (const QString back = dialect.LockTimeoutStatement(-1); !back.isEmpty())
        db.ExecCommand(back);
    transaction.Commit();
}

bool TgzAccountTable::IsEmpty(TDatabase& db, const QString& table)
{
    CheckName(table);
    // Only whether a first row exists is read. CheckName ensures that only a key-made name is
    // spliced into the text.
    QSqlQuery q = db.OpenQuery(QStringLiteral("select top 1 Id from ") + table);
    return !q.next();
}
