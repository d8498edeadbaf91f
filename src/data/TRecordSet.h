#pragma once

#include "data/TDBParameter.h"
#include "data/TDataSet.h"

#include <QString>
#include <memory>

class TDatabase;

// Holds the rows of a query on the program's connection as a client-side cache.
class TRecordSet
{
public:
    // On AppDatabase unless another connection is given (the import has its own).
    explicit TRecordSet(TDatabase* db = nullptr);
    virtual ~TRecordSet();

    TDataSet& DataSet() { return *m_dataSet; }
    const TDataSet& DataSet() const { return *m_dataSet; }
    TDatabase& Database() const { return *m_db; }
    const QString& SqlText() const { return m_sqlText; }

    TField* AddField(TFieldKind kind, const QString& name, int size = -1, bool visible = true,
                     const QString& label = QString());
    TField* FieldByName(const QString& name) const { return m_dataSet->FieldByName(name); }

    // Opens the statement and returns its row count. A failing statement shows
    // "SQL语句错误,原文如下:..." and raises a silent TQmError: the caller's operation stops.
    int OpenSql(const QString& sql, const TDBParameters& params = {});
    void Close() { m_dataSet->Close(); }
    bool Active() const { return m_dataSet->Active(); }
    int RecordCount() const { return m_dataSet->RecordCount(); }

    // The field's text of every row joined by the separator; leaves the set on its last row.
    QString JoinValues(const QString& fieldName, const QString& separator);
    // Cache only: the database keeps the rows.
    virtual void DeleteCurrent();
    virtual void DeleteAll();

protected:
    TDatabase* m_db;
    std::unique_ptr<TDataSet> m_dataSet;
    QString m_sqlText;
    TDBParameters m_params; // of the last OpenSql, for reopening
};

// The one record set for one-off lookups ("select max(...)", "select 1 ... where ...").
TRecordSet& SharedRecordSet();
