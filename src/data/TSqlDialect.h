#pragma once

#include "data/TConnectionString.h"
#include "data/TSchema.h"

#include <QDate>
#include <QString>
#include <memory>

class QSqlDatabase;

// An engine's names of the column types; "%1" in the text type is its length.
struct TColumnTypeNames
{
    const char* integer;
    const char* floating;
    const char* money;
    const char* text;
    const char* memo;
    const char* date;
    const char* dateTime;
    const char* boolean;
    const char* blob;
};

// What differs between the engines: literals, today's date, ages, statement forms,
// transactions, key locks and column types. One subclass per engine.
class TSqlDialect
{
public:
    virtual ~TSqlDialect() = default;
    static std::unique_ptr<TSqlDialect> Create(TDbEngine engine);

    virtual TDbEngine Engine() const = 0;

    // 'yyyy-MM-dd': a date literal every engine compares with its date columns.
    virtual QString DateLiteral(const QDate& date) const;
    // A text as a string literal, quotes doubled.
    virtual QString TextLiteral(const QString& text) const;
    // Today's date as the program sees it (local time), as SQL.
    virtual QString NowFunction() const = 0;
    // Calendar-year boundaries crossed from the date expression to today, with one
    // space before and after.
    virtual QString AgeExpression(const QString& dateExpression) const = 0;
    // Days from today to the date expression (negative when it lies in the past).
    virtual QString DaysFromToday(const QString& dateExpression) const = 0;

    // Rewrites the forms an engine does not accept: "select top N", [Name], GetDate(), Now.
    virtual QString Translate(const QString& sql) const;

    // Transactions: the statements that begin, commit and roll back the outermost level
    // (empty: use the driver's own calls) and the savepoints of inner levels.
    virtual QString BeginStatement() const { return {}; }
    virtual QString SavepointStatement(const QString& name) const { return QStringLiteral("SAVEPOINT ") + name; }
    virtual QString ReleaseStatement(const QString& name) const { return QStringLiteral("RELEASE SAVEPOINT ") + name; }
    virtual QString RollbackToStatement(const QString& name) const
    {
        return QStringLiteral("ROLLBACK TO SAVEPOINT ") + name;
    }
    // Takes the key lock of a table until the transaction ends (empty: the transaction
    // already excludes other writers).
    virtual QString KeyLockStatement(const QString& table) const = 0;
    // Refreshes the planner's statistics of a table that just received many rows, so that a
    // statement joining it in the same transaction is planned for them (empty: not needed).
    virtual QString AnalyzeStatement(const QString& table) const { return {}; }
    // Makes the statements that follow in this transaction wait at most `milliseconds` for
    // another session's lock (negative: as long as the session's default); empty where the
    // engine has no such setting.
    virtual QString LockTimeoutStatement(int milliseconds) const { return {}; }

    // DDL.
    QString ColumnType(const TColumnDef& column) const;
    virtual QString QuoteIdentifier(const QString& name) const = 0;
    // Statements run once on a fresh database before its tables (functions and the like).
    virtual QStringList SetupStatements() const { return {}; }

    // A session's own scratch table: its name in statements, the statements that fill it
    // from a select (with an index on its column Id), and its removal when it exists.
    virtual QString ScratchTableName(const QString& name) const { return name; }
    virtual QStringList CreateScratchTable(const QString& name, const QString& select) const;
    virtual QString DropScratchTable(const QString& name) const;

    // Scalar functions that salary formulas may call: name and argument counts.
    struct TFormulaFunction
    {
        const char* name;
        int minArgs;
        int maxArgs;
    };
    // Those of every engine and the engine's own; never aggregates.
    QList<TFormulaFunction> FormulaFunctions() const;
    // A call of one of them as the engine accepts it.
    virtual QString FormulaCall(const QString& name, const QStringList& args) const;

protected:
    virtual const TColumnTypeNames& TypeNames() const = 0;
    virtual QList<TFormulaFunction> EngineFormulaFunctions() const { return {}; }
    // Removes a leading "top N" after the first "select" and returns N (0 when none).
    static int TakeTop(QString& sql);
    // The statement with a leading "top N" moved to a trailing "limit N".
    static QString TopAsLimit(QString sql);
    // Replaces the date functions GetDate(), Now(), Date() and a bare Now outside quotes.
    static QString ReplaceToday(const QString& sql, const QString& today);
};
