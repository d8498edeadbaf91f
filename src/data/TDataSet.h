#pragma once

#include "data/TField.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QSqlQuery;
class TColumn;
class TDataSetObserver;

// An in-memory table of rows with typed fields, a current row and an edit state.
// It is the client-side cache behind every store: filled from a query, changed only
// after the database has been changed by a statement, never written back by itself.
class TDataSet
{
public:
    enum class State { Inactive, Browse, Edit, Insert };

    TDataSet();
    ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    // Fields. Declared fields keep their order; a query's extra columns follow them.
    TField* AddField(TFieldKind kind, const QString& name, int size = -1, bool visible = true,
                     const QString& label = QString());
    TField* AddCalcField(TFieldKind kind, const QString& name, const QString& label, TField::CalcFunction calc);
    int FieldCount() const { return int(m_fields.size()); }
    TField* Field(int index) const { return m_fields[size_t(index)].get(); }
    TField* FindField(const QString& name) const;
    // Raises TQmError when there is no such field.
    TField* FieldByName(const QString& name) const;
    // Removes every field (the data set must be closed).
    void ClearFields();

    // Opening and closing.
    State GetState() const { return m_state; }
    bool Active() const { return m_state != State::Inactive; }
    // Empty, open, with the declared fields (an in-memory table).
    void CreateDataSet();
    // Replaces the rows by those of an executed query. Declared fields take the column of
    // the same name (letter case ignored); a declared field the query lacks is an error.
    void LoadFromQuery(QSqlQuery& query);
    void Close();

    // Rows and the cursor.
    int RecordCount() const { return int(m_order.size()); }
    bool IsEmpty() const { return m_order.empty(); }
    int RecNo() const { return m_current; } // 0-based; -1 when empty
    void SetRecNo(int row);
    void First();
    void Last();
    void Next();
    void Prior();
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    // Moves to the first row whose field equals the value (numbers numerically, texts exactly).
    bool Locate(const QString& fieldName, const QVariant& value);
    int FindRow(int fieldIndex, const QVariant& value) const;

    // Editing the cached rows (no database access).
    void Edit();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void DeleteAll();
    // Asks bound controls to write their pending input into the current row.
    void FlushEdits();

    // Cell access for views and bulk operations.
    QVariant Value(int row, int field) const;
    void SetValue(int row, int field, const QVariant& value);
    QVariant CurrentValue(int field) const;
    void SetCurrentValue(int field, const QVariant& value);

    // Suspends observers (bound controls and views) for a bulk operation; the last
    // EnableControls tells them to reload.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disabled > 0; }

    // Reorders the rows by the given fields (ascending unless the flag says otherwise).
    struct SortKey
    {
        int field;
        bool descending;
    };
    void SortRows(const QList<SortKey>& keys);

    void AddObserver(TDataSetObserver* observer);
    void RemoveObserver(TDataSetObserver* observer);

    // Bytes held by the cached rows (cells and their texts), for the benchmarks.
    qint64 ApproximateBytes() const;

private:
    void CheckBrowse();
    void Notify(void (TDataSetObserver::*what)());
    void NotifyRow(void (TDataSetObserver::*what)(int), int row);
    void MoveTo(int row);
    void RebuildNameIndex();
    void ClearRows();

    std::vector<std::unique_ptr<TField>> m_fields;
    QHash<QString, int> m_fieldIndex; // lower-case name -> first field of that name
    int m_declaredCount = 0;
    // Cells are stored by column; m_order holds the stored row of every shown row, so that
    // sorting and removing rows move indexes, not cells.
    std::vector<std::unique_ptr<TColumn>> m_columns; // one per field
    std::vector<int> m_order;
    std::vector<QVariant> m_buffer; // the row being edited or inserted
    State m_state = State::Inactive;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    int m_disabled = 0;
    QList<TDataSetObserver*> m_observers;
};
