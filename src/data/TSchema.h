#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TDatabase;

// The database schema as code: one list of tables from which the DDL of every engine
// is generated and an empty database is created.

enum class TColumnType
{
    Integer,  // 32-bit integer
    Float,    // double precision
    Money,    // fixed-point amount, 2 decimals (numeric(18,2))
    Text,     // varchar(size) / nvarchar(size)
    Memo,     // long text
    Date,     // date without time of day
    DateTime, // date and time
    Boolean,
    Blob, // pictures, report templates
};

struct TColumnDef
{
    QString name;
    TColumnType type = TColumnType::Integer;
    int size = 0;         // Text only: the maximum length in characters
    bool notNull = false; // primary key columns are always not null
    // The schema version that added the column (kSchemaVersion, data/DataTables.h): a backup
    // of an older version may lack it, one of this version or later must have it.
    int sinceVersion = 1;
};

struct TIndexDef
{
    QString name; // unique in the whole database, e.g. "ix_empjoin_Code"
    QStringList columns;
    bool unique = false;
};

// A row the empty database starts with: column name -> value.
using TInitialRow = QList<QPair<QString, QVariant>>;

struct TTableDef
{
    QString name;
    QList<TColumnDef> columns;
    QStringList primaryKey;
    QList<TIndexDef> indexes;
    QList<TInitialRow> initialRows;

    // What data clearing does with the rows: keeps them, empties the table with the detail
    // records, or only when the people and departments go too.
    enum class Clearing
    {
        Keep,
        Details,
        People
    };
    Clearing clearing = Clearing::Keep;
    // Statements clearing runs before it empties the table: rows the schema does not list
    // that depend on it (the pay sets' own tables).
    std::function<QStringList(TDatabase&)> clearFirst;
};
