#pragma once

#include "data/TSchema.h"

#include <QString>

class TDatabase;

// The run-time schema of a salary set's own table, written by the connection's dialect:
// a key, the employee-month (unique) and one column per item, whose type follows the
// item's (numbers double precision, texts of 50, whole numbers integer).
class TgzAccountTable
{
public:
    static QString NameOf(int accountId);
    static TColumnDef ItemColumn(int fieldId, int fieldType);

    static void Create(TDatabase& db, const QString& table);
    static void AddItemColumn(TDatabase& db, const QString& table, int fieldId, int fieldType);
    static void Drop(TDatabase& db, const QString& table);
    // True when the table holds no row.
    static bool IsEmpty(TDatabase& db, const QString& table);

    // How long a change of a set's table waits for another session's lock.
    static constexpr int kSchemaLockMilliseconds = 5000;

private:
    static TTableDef Definition(const QString& table);
    // Runs a statement that changes the table's structure, refused with a plain message when
    // another session holds the table longer than kSchemaLockMilliseconds.
    static void ChangeSchema(TDatabase& db, const QString& statement);
};
