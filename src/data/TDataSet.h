#pragma once

#include "data/TField.h"
#include "data/TFilterNode.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class QSqlQuery;
class TColumn;
class TDataSetObserver;
struct sqlite3_stmt;

// An in-memory table of rows with typed fields, a current row and an edit state.
// It is the client-side cache behind every store: filled from a query, changed only
// after the database has been changed by a statement, never written back by itself.
class TDataSet
{
public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert
    };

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
    // The stored row of a shown row: it stays with the row through sorting, filters and the
    // deletion of other rows until the next open.
    int StoredRow(int row) const { return m_order[size_t(row)]; }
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
    // Whether a cell is empty, and a number cell's value (0 when empty), without building a
    // QVariant for a stored cell: for the loops that compute a whole sheet.
    bool IsNull(int row, int field) const;
    double Number(int row, int field) const;
    void SetNumber(int row, int field, double value);
    void SetValue(int row, int field, const QVariant& value);
    QVariant CurrentValue(int field) const;
    void SetCurrentValue(int field, const QVariant& value);

    // Suspends observers (bound controls and views) for a bulk operation; the last
    // EnableControls tells them to reload.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disabled > 0; }

    // Sorting and filtering of the cached rows, on the client side. Both rearrange the
    // shown rows and never touch the database or the stored cells; observers get a reset
    // and the current row stays on the same record while that record is shown (else the
    // first row). Opening or creating the data set again drops the sort and the filter.
    // While the data set is inactive the setters raise TQmError.
    //
    // The sort text (TSortText: "Name, Birthday DESC", field names without regard to
    // case): the rows in that order (TRowSorter: nulls first, texts in Chinese collation,
    // equal rows in loaded order). An empty text restores the loaded order. An unknown
    // field, a calculated or picture field, or a malformed text raises TQmError and leaves
    // the rows and the previous sort text as they were.
    void SetSortText(const QString& text);
    const QString& SortText() const { return m_sortText; }
    // Reorders the rows by the given fields (ascending unless the flag says otherwise);
    // the sort text becomes their text. An empty list restores the loaded order.
    struct SortKey
    {
        int field;
        bool descending;
    };
    void SortRows(const QList<SortKey>& keys);

    // The filter text (TFilterParser: "Name like '%张%' and Birthday < '1980-01-01'").
    // A malformed text raises TQmError and leaves the previous text, and the shown rows,
    // in place. While Filtered is on, only the rows that satisfy the text are shown:
    // RecordCount, RecNo, the navigation, Value(row, ...) and views count shown rows only;
    // an empty text shows every row. A row edited or appended while filtering is on stays
    // shown, satisfying the text or not, until the filter text or the Filtered switch is
    // set again (a sort keeps the shown rows as they are).
    void SetFilterText(const QString& text);
    const QString& FilterText() const { return m_filterText; }
    void SetFiltered(bool filtered);
    bool Filtered() const { return m_filtered; }
    // Moves to the first, last, next or previous shown row that satisfies the filter text
    // (every row does when it is empty), whether or not filtering is on; false, without
    // moving, when there is none.
    bool FindFirst();
    bool FindLast();
    bool FindNext();
    bool FindPrior();

    // The cells of a field by stored row (sorting and filtering read them directly).
    const TColumn& ColumnOf(int field) const { return *m_columns[size_t(field)]; }

    void AddObserver(TDataSetObserver* observer);
    void RemoveObserver(TDataSetObserver* observer);

    // Bytes held by the cached rows (cells and their texts), for the benchmarks.
    qint64 ApproximateBytes() const;

private:
    // Appends the rows of a statement the SQLite driver has run; source maps each field to
    // its result column (-1: none). Returns the number of rows.
    int LoadSqliteRows(sqlite3_stmt* statement, const std::vector<int>& source);
    void CheckBrowse();
    void Notify(void (TDataSetObserver::*what)());
    void NotifyRow(void (TDataSetObserver::*what)(int), int row);
    void MoveTo(int row);
    void RebuildNameIndex();
    void ClearRows();
    void DropSortAndFilter();
    // No rows, no sort or filter, in the given state; observers see a reset.
    void ResetEmpty(State state);
    // Shows the given stored rows (see SetSortText for the current row).
    void ShowRows(std::vector<int> shown);
    void ApplySort(const QList<SortKey>& keys);
    void ApplyFilter();
    bool FindFrom(int row, int step);

    std::vector<std::unique_ptr<TField>> m_fields;
    QHash<QString, int> m_fieldIndex; // lower-case name -> first field of that name
    int m_declaredCount = 0;
    // Cells are stored by column; m_order holds the stored row of every shown row, so that
    // sorting and removing rows move indexes, not cells.
    std::vector<std::unique_ptr<TColumn>> m_columns; // one per field
    std::vector<int> m_order;
    // Every stored row not deleted, in the sort order; m_order is m_all while no filter
    // hides rows.
    std::vector<int> m_all;
    QString m_sortText;
    QString m_filterText;
    std::unique_ptr<TFilterNode> m_filter; // null: every row matches
    bool m_filtered = false;
    std::vector<QVariant> m_buffer; // the row being edited or inserted
    State m_state = State::Inactive;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    int m_disabled = 0;
    QList<TDataSetObserver*> m_observers;
};
