#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include "data/TDBParameter.h"

class TDataSet;
class TDatabase;

// The change log: who changed what, one row per change in table changelog, written inside
// the change's own transaction so that a change rolled back leaves no row. Rows are only
// ever added: the program has no statement that edits or deletes them, and data clearing
// keeps the table.
class TChangeLog
{
public:
    enum class Action
    {
        Insert,
        Update,
        Delete,
        Backup,
        Restore,
        Clearing,
        Import,
        Lock,
        Unlock
    };
    // 新增, 修改, 删除, 备份, 恢复, 清理, 导入, 锁定, 解锁.
    static QString ActionText(Action action);
    static QStringList ActionTexts();

    static constexpr const char* kTable = "changelog";

    // While one lives (on this thread), the rows of a bulk write (an import) write no entries
    // of their own: the operation writes its one entry (Operation) instead.
    class RowsInBulk
    {
    public:
        RowsInBulk();
        ~RowsInBulk();
        RowsInBulk(const RowsInBulk&) = delete;
        RowsInBulk& operator=(const RowsInBulk&) = delete;
    };

    // The operator the rows name (the one logged in) and this workstation's name.
    static void SetOperator(const QString& loginId);
    static QString Operator();
    static QString Workstation();

    // A stored row: its columns (as the driver names them) with their values, in order; empty
    // when the row is not there or the table is not one of the schema's.
    using TRowImage = QList<QPair<QString, QVariant>>;
    static TRowImage ReadRow(TDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key);

    // The row an update is about to change, as stored. A versioned save of a row in edit whose
    // cached row was read at the version the update checks reads nothing: the update succeeds
    // only on that version, so the cached values are what is stored; the image then holds the
    // columns being written. Otherwise the stored row is read.
    static TRowImage RowBefore(TDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
                               const TDataSet& row, const TDBParameters& written);

    // A row was inserted (read for the person it belongs to).
    static void Inserted(TDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key);
    // A row was inserted with these values (the person is taken from them, or is empId when
    // the table has no column naming the person).
    static void Inserted(TDatabase& db, const QString& table, const QVariant& key, const TDBParameters& written,
                         int empId = 0);
    // A row was updated: compares it with what it held before and writes the changed fields
    // with their old and new values (nothing when no field changed).
    static void Updated(TDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
                        const TRowImage& before);
    // A row was updated with the written values: compared with what it held before without
    // reading it back (empId as with Inserted).
    static void Updated(TDatabase& db, const QString& table, const QVariant& key, const TRowImage& before,
                        const TDBParameters& written, int empId = 0);
    // A row is about to be deleted (call before the delete, in its transaction): the values it
    // held are kept as old values.
    static void Deleted(TDatabase& db, const QString& table, const QVariant& key, const TRowImage& before,
                        int empId = 0);
    // The same, reading the row first.
    static void Deleting(TDatabase& db, const QString& table, const QString& keyColumn, const QVariant& key,
                         int empId = 0);
    // Any other change (a backup, an import, a month locked), told by a note; empId names the
    // person when there is one.
    static void Operation(TDatabase& db, Action action, const QString& table, const QString& key, const QString& note,
                          int empId = 0);

    // One changed field; old and new values as texts (long texts and pictures as a note).
    struct TFieldChange
    {
        QString field;
        QString oldValue;
        QString newValue;
    };
    // An update of one row whose changes the caller knows, with the row's person.
    struct TRowChange
    {
        QString key;
        int empId = 0;
        QString empCode;
        QString empName;
        QList<TFieldChange> changes;
    };
    // Many rows' updates whose changes the caller knows (the cells of a pay sheet): a row
    // without changes writes nothing, the others go in as one statement that reads them from
    // one JSON text (a hundred rows to a statement on SQL Server).
    static void RowsChanged(TDatabase& db, const QString& table, const QList<TRowChange>& rows);
    // The same in two steps: the entries made ready before the change's transaction begins
    // (no database work), so that the transaction holds the database no longer for them, and
    // written inside it.
    struct TPreparedRows
    {
        QString table;
        QList<TRowChange> rows; // those with changes
        QString json;           // [[key, empId, code, name, [[field, old, new], ...]], ...]
    };
    static TPreparedRows PrepareRows(const QString& table, const QList<TRowChange>& rows);
    static void WriteRows(TDatabase& db, const TPreparedRows& prepared);
    static QString EncodeChanges(const QList<TFieldChange>& changes);
    static QList<TFieldChange> DecodeChanges(const QString& text);
    // A value as the log keeps it.
    static QString ValueForLog(const QVariant& value);

private:
    static void LogUpdate(TDatabase& db, const QString& table, const QVariant& key, const TRowImage& before,
                          const TRowImage& after, int empId = 0);
    // Where the entry's time comes from: the server's clock, or `At` bound in params.
    static QString TimeOfEntry(TDatabase& db, TDBParameters& params);
    static void Write(TDatabase& db, Action action, const QString& table, const QString& key, int empId,
                      const QList<TFieldChange>& changes, const QString& note);
};
