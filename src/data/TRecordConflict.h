#pragma once

#include "data/TDBParameter.h"
#include "data/TQmError.h"

#include <QList>

class TDatabase;
class TDataSet;

// A save refused because the row was saved or deleted by someone else since it was read:
// every saved row carries a version (RowVer) that each save raises, and an update names
// the version it read. The message says which of the two happened; the differences let an
// editor show, on request, what is stored now beside what the user typed.
class TRecordConflict : public TQmError
{
public:
    struct Difference
    {
        QString caption;
        QString mine;
        QString stored;
    };

    TRecordConflict(bool deleted, QList<Difference> differences);
    // A changed row told in the caller's own words.
    TRecordConflict(const QString& message, QList<Difference> differences);

    bool Deleted() const { return m_deleted; }
    const QList<Difference>& Differences() const { return m_differences; }

    // "update t set a=:a where Id=:Id" with the version check and raise:
    // "update t set a=:a,RowVer=:NewVer where Id=:Id and coalesce(RowVer,0)=:RowVer".
    static QString VersionedUpdate(const QString& updateSql);

    // Writes a row by a versioned update whose key parameter is :Id (the key column of the
    // table is keyColumn): the parameters gain RowVer (the version read, from row's field
    // RowVer) and NewVer. On success the field holds the new version; when no row matched,
    // raises the conflict built by Raise.
    static void Update(TDatabase& db, const QString& table, const QString& keyColumn, const QString& updateSql,
                       TDBParameters params, TDataSet& row);

    // Reads the stored row of table by key and raises the conflict: deleted when it is
    // gone, else changed, with the written values (params) that differ from the stored
    // ones, captioned by row's fields.
    [[noreturn]] static void Raise(TDatabase& db, const QString& table, const QString& keyColumn, int id,
                                   const TDBParameters& params, const TDataSet* row);

private:
    bool m_deleted;
    QList<Difference> m_differences;
};
