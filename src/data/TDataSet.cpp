/*
 * Keeps a query's rows in memory, one TColumn per field, and shows them through m_order, a list of
 * stored row numbers. Sorting reorders m_all (all live rows) and filtering picks rows from it,
 * while the cells never move. A cursor (m_current, a position in m_order) with bof/eof flags and
 * an edit buffer (m_buffer) form a Browse/Edit/Insert state machine; moving, sorting or filtering
 * posts a pending edit first. Each change is told to the registered TDataSetObserver objects
 * unless DisableControls holds them back, and the final EnableControls then sends one full reset.
 */
#include "data/TDataSet.h"

#include "data/TColumn.h"
#include "data/TDataSetObserver.h"
#include "data/TFilterParser.h"
#include "data/TQmError.h"
#include "data/TRowSorter.h"
#include "data/TSortText.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <algorithm>
#include <sqlite3.h>

namespace {

// The statement handle of a query the SQLite driver ran: its rows are read straight from
// it, without a QVariant per cell. Null for other drivers.
sqlite3_stmt* SqliteStatement(const QSqlQuery& query)
{
    // Only a select run by the SQLite driver qualifies; the handle's type name identifies the
    // statement pointer.
    const QSqlResult* result = query.result();
    if (!result || !query.isSelect())
        return nullptr;
    const QVariant handle = result->handle();
    if (qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(handle.data());
}

TFieldKind KindOfColumn(const QSqlField& column)
{
    // Any type not listed, text among them, becomes WideString.
    switch (column.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return TFieldKind::Integer;
    case QMetaType::Double:
    case QMetaType::Float:
        return TFieldKind::Float;
    case QMetaType::Bool:
        return TFieldKind::Boolean;
    case QMetaType::QDate:
        return TFieldKind::Date;
    case QMetaType::QDateTime:
        return TFieldKind::DateTime;
    case QMetaType::QByteArray:
        return TFieldKind::Blob;
    default:
        return TFieldKind::WideString;
    }
}

// Orders two cell values: nulls first, numbers numerically, dates by date, texts by locale.
int CompareValues(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    // Nulls sort before all values and are equal to each other.
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(a.toString(), b.toString());
    const QPartialOrdering c = QVariant::compare(a, b);
    if (c == QPartialOrdering::Less)
        return -1;
    if (c == QPartialOrdering::Greater)
        return 1;
    if (c == QPartialOrdering::Equivalent)
        return 0;
    // Values QVariant cannot order fall back to comparing their texts by locale.
    return QString::localeAwareCompare(a.toString(), b.toString());
}

} // namespace

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // Iterates over a copy, so an observer that removes itself during the call does not disturb
    // the loop; Notify and NotifyRow do the same.
    const auto observers = m_observers;
    for (TDataSetObserver* o : observers)
        o->DataSetDestroyed();
}

TField* TDataSet::AddField(TFieldKind kind, const QString& name, int size, bool visible, const QString& label)
{
    auto field = std::make_unique<TField>(this, int(m_fields.size()), kind, name);
    if (size >= 0)
        field->SetSize(size);
    field->SetVisible(visible);
    field->SetDisplayLabel(label);
    TField* raw = field.get();
    m_fields.push_back(std::move(field));
    m_columns.push_back(std::make_unique<TColumn>(kind));
    // m_declaredCount counts the fields the store declared; LoadFromQuery cuts m_fields back to
    // this many before adding the undeclared columns.
    m_declaredCount = int(m_fields.size());
    // Names are indexed in lower case, so FindField ignores case.
    m_fieldIndex.insert(name.toLower(), raw->Index());
    return raw;
}

TField* TDataSet::AddCalcField(TFieldKind kind, const QString& name, const QString& label, TField::CalcFunction calc)
{
    TField* field = AddField(kind, name, -1, true, label);
    field->SetCalculation(std::move(calc));
    return field;
}

TField* TDataSet::FindField(const QString& name) const
{
    const auto it = m_fieldIndex.constFind(name.toLower());
    return it == m_fieldIndex.constEnd() ? nullptr : m_fields[size_t(*it)].get();
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    // FieldByName throws for an unknown name, whereas FindField returns null.
    if (!field)
        throw TQmError(QStringLiteral("字段 %1 不存在").arg(name));
    return field;
}

void TDataSet::ClearFields()
{
    Close();
    m_fields.clear();
    m_columns.clear();
    m_fieldIndex.clear();
    m_declaredCount = 0;
}

void TDataSet::RebuildNameIndex()
{
    m_fieldIndex.clear();
    for (const auto& f : m_fields) {
        const QString key = f->FieldName().toLower();
        // The first field of a name keeps the entry, so an extra query column with a declared
        // field's name never hides that field.
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, f->Index());
    }
}

void TDataSet::ClearRows()
{
    for (auto& column : m_columns)
        column->Clear();
    m_order.clear();
    // shrink_to_fit frees the row lists of a large earlier result instead of keeping their
    // capacity.
    m_order.shrink_to_fit();
    m_all.clear();
    m_all.shrink_to_fit();
    m_buffer.clear();
}

void TDataSet::DropSortAndFilter()
{
    m_sortText.clear();
    m_filterText.clear();
    m_filter.reset();
    m_filtered = false;
}

void TDataSet::ResetEmpty(State state)
{
    // Observers are told before and after, so a view can drop its rows between the two calls.
    Notify(&TDataSetObserver::DataSetAboutToReset);
    ClearRows();
    DropSortAndFilter();
    m_state = state;
    m_current = -1;
    m_eof = m_bof = true;
    Notify(&TDataSetObserver::DataSetReset);
}

void TDataSet::CreateDataSet()
{
    ResetEmpty(State::Browse);
}

void TDataSet::LoadFromQuery(QSqlQuery& query)
{
    Notify(&TDataSetObserver::DataSetAboutToReset);
    ClearRows();
    DropSortAndFilter();
    // Extra columns of an earlier statement go; declared fields stay.
    m_fields.resize(size_t(m_declaredCount));
    m_columns.resize(size_t(m_declaredCount));
    // Rebuilt because the dropped fields still had entries in the index.
    RebuildNameIndex();

    const QSqlRecord record = query.record();
    const int columnCount = record.count();
    const bool anyDeclared = m_declaredCount > 0;
    // source column of every field (-1: calculated)
    std::vector<int> source(m_fields.size(), -1);
    std::vector<bool> used(size_t(columnCount), false);
    // Each non-calculated field takes the first unused result column of its name, compared without
    // case, so two fields of one name map to two columns in order.
    for (size_t f = 0; f < m_fields.size(); ++f) {
        if (m_fields[f]->Calculated())
            continue;
        int column = -1;
        for (int c = 0; c < columnCount; ++c) {
            if (!used[size_t(c)] && record.fieldName(c).compare(m_fields[f]->FieldName(), Qt::CaseInsensitive) == 0) {
                column = c;
                break;
            }
        }
        // A declared field with no column aborts the load: the set is left inactive, observers get
        // the reset that matches the earlier DataSetAboutToReset, and the error names the field.
        if (column < 0) {
            m_state = State::Inactive;
            Notify(&TDataSetObserver::DataSetReset);
            throw TQmError(QStringLiteral("查询结果中没有字段 %1").arg(m_fields[f]->FieldName()));
        }
        used[size_t(column)] = true;
        source[f] = column;
    }
    // Columns nobody declared become fields too: hidden when the store declared its own.
    for (int c = 0; c < columnCount; ++c) {
        if (used[size_t(c)])
            continue;
        auto field =
            std::make_unique<TField>(this, int(m_fields.size()), KindOfColumn(record.field(c)), record.fieldName(c));
        // Hidden when the store declared fields; shown when it declared none, so an undeclared
        // list shows every column.
        field->SetVisible(!anyDeclared);
        field->SetDeclared(false);
        const QString key = field->FieldName().toLower();
        if (!m_fieldIndex.contains(key))
            m_fieldIndex.insert(key, field->Index());
        m_columns.push_back(std::make_unique<TColumn>(field->Kind()));
        m_fields.push_back(std::move(field));
        source.push_back(c);
    }
    if (!anyDeclared)
        m_declaredCount = 0;

    const size_t fieldCount = m_fields.size();
    const int expected = query.size(); // -1 when the driver cannot tell
    // Reserves only when the driver reports a positive size; otherwise the vectors grow as rows
    // arrive.
    if (expected > 0)
        for (auto& column : m_columns)
            column->Reserve(expected);
    int stored = 0;
    // SQLite rows are read from the statement directly; other drivers go through query.value, one
    // QVariant per cell.
    if (sqlite3_stmt* statement = SqliteStatement(query)) {
        stored = LoadSqliteRows(statement, source);
    } else {
        while (query.next()) {
            for (size_t f = 0; f < fieldCount; ++f) {
                const int column = source[f];
                // Calculated fields (source -1) still get a null cell, so every column keeps the
                // same row count.
                m_columns[f]->Append(column < 0 ? QVariant() : query.value(column));
            }
            ++stored;
        }
    }
    // Releases the driver's result once every row has been copied into the columns.
    query.finish();
    // Stored rows are shown in load order: m_order becomes 0..n-1 and m_all a copy of it.
    m_order.resize(size_t(stored));
    for (int r = 0; r < stored; ++r)
        m_order[size_t(r)] = r;
    m_all = m_order;
    m_state = State::Browse;
    // The cursor rests on the first row, or -1 when no rows came back; bof is set in both cases.
    m_current = m_order.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_order.empty();
    Notify(&TDataSetObserver::DataSetReset);
}

int TDataSet::LoadSqliteRows(sqlite3_stmt* statement, const std::vector<int>& source)
{
    // The driver has stepped to the first row when it ran the statement and has not moved
    // since: that row is current (none when the statement returned no rows).
    if (sqlite3_data_count(statement) == 0)
        return 0;
    const size_t fieldCount = m_fields.size();
    int stored = 0;
    int step = SQLITE_ROW;
    do {
        for (size_t f = 0; f < fieldCount; ++f) {
            TColumn& cells = *m_columns[f];
            const int c = source[f];
            // The storage type is read per cell, because SQLite values of one column may differ in
            // type from row to row; a calculated field reads as SQLITE_NULL.
            switch (c < 0 ? SQLITE_NULL : sqlite3_column_type(statement, c)) {
            case SQLITE_NULL:
                cells.AppendNull();
                break;
            case SQLITE_INTEGER:
                cells.AppendInteger(sqlite3_column_int64(statement, c));
                break;
            case SQLITE_FLOAT:
                cells.AppendReal(sqlite3_column_double(statement, c));
                break;
            case SQLITE_TEXT:
                cells.AppendUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)),
                                 sqlite3_column_bytes(statement, c));
                break;
            default:
                // Blobs are the remaining storage type; they go through Append as a QByteArray.
                cells.Append(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, c)),
                                        sqlite3_column_bytes(statement, c)));
            }
        }
        ++stored;
        step = sqlite3_step(statement);
    } while (step == SQLITE_ROW);
    // Any end other than SQLITE_DONE raises the database's error message; the rows already
    // appended stay in the columns.
    if (step != SQLITE_DONE)
        throw TQmError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))));
    return stored;
}

void TDataSet::Close()
{
    // Closing an already inactive set sends no notices.
    if (m_state != State::Inactive)
        ResetEmpty(State::Inactive);
}

void TDataSet::MoveTo(int row)
{
    // A pending edit or insert is posted first, so the buffer is never carried over to another
    // row.
    if (m_state == State::Edit || m_state == State::Insert)
        Post();
    const int count = RecordCount();
    if (count == 0) {
        m_current = -1;
        return;
    }
    // The target is clamped, so MoveTo(-1) goes to row 0 and MoveTo(count) to the last row;
    // observers hear only of a real move.
    const int target = std::clamp(row, 0, count - 1);
    if (target != m_current) {
        m_current = target;
        NotifyRow(&TDataSetObserver::CurrentChanged, m_current);
    }
}

void TDataSet::SetRecNo(int row)
{
    MoveTo(row);
    // An explicit position clears both bof and eof.
    m_bof = m_eof = false;
}

void TDataSet::First()
{
    MoveTo(0);
    m_bof = true;
    m_eof = m_order.empty();
}

void TDataSet::Last()
{
    MoveTo(RecordCount() - 1);
    m_eof = true;
    m_bof = m_order.empty();
}

void TDataSet::Next()
{
    // At the last row Next stays put and sets eof, so a "while not eof" loop ends after visiting
    // that row.
    if (m_current + 1 >= RecordCount()) {
        MoveTo(m_current);
        m_eof = true;
        return;
    }
    MoveTo(m_current + 1);
    m_bof = m_eof = false;
}

void TDataSet::Prior()
{
    // At the first row, or with none, Prior stays put and sets bof.
    if (m_current <= 0) {
        MoveTo(m_current);
        m_bof = true;
        return;
    }
    MoveTo(m_current - 1);
    m_bof = m_eof = false;
}

int TDataSet::FindRow(int fieldIndex, const QVariant& value) const
{
    const TField* field = m_fields[size_t(fieldIndex)].get();
    // The wanted value is first converted to the field's kind by TField::Coerce, then compared
    // with CompareValues.
    const QVariant wanted = field->Coerce(value);
    // A linear search in shown order; the first match wins.
    for (int r = 0; r < RecordCount(); ++r)
        if (CompareValues(Value(r, fieldIndex), wanted) == 0 && (Value(r, fieldIndex).isValid() == wanted.isValid()))
            return r;
    return -1;
}

bool TDataSet::Locate(const QString& fieldName, const QVariant& value)
{
    const TField* field = FindField(fieldName);
    if (!field || !Active())
        return false;
    const int row = FindRow(field->Index(), value);
    if (row < 0)
        return false;
    SetRecNo(row);
    return true;
}

void TDataSet::CheckBrowse()
{
    if (m_state == State::Inactive)
        throw TQmError(QStringLiteral("数据集没有打开"));
}

void TDataSet::Edit()
{
    CheckBrowse();
    // Does nothing while already editing or inserting, so pending input is not overwritten by a
    // reload.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (m_current < 0)
        throw TQmError(QStringLiteral("数据集为空, 不能编辑"));
    // The buffer copies every field of the current row; changes reach the columns only at Post.
    m_buffer.resize(m_fields.size());
    for (size_t f = 0; f < m_fields.size(); ++f)
        m_buffer[f] = m_columns[f]->Get(m_order[size_t(m_current)]);
    m_state = State::Edit;
}

void TDataSet::Append()
{
    CheckBrowse();
    if (m_state == State::Edit || m_state == State::Insert)
        Post();
    m_buffer.assign(m_fields.size(), QVariant());
    m_state = State::Insert;
    NotifyRow(&TDataSetObserver::CurrentValueChanged, -1);
}

void TDataSet::Post()
{
    if (m_state == State::Edit) {
        // Edit writes the buffer back, in place, into the stored row under the cursor.
        const int stored = m_order[size_t(m_current)];
        for (size_t f = 0; f < m_fields.size(); ++f)
            m_columns[f]->Set(stored, m_buffer[f]);
        m_buffer.clear();
        m_state = State::Browse;
        NotifyRow(&TDataSetObserver::RowChanged, m_current);
    } else if (m_state == State::Insert) {
        // The new row's stored number is the current column length, since Append adds one cell to
        // each column.
        const int stored = m_columns.empty() ? 0 : m_columns.front()->Size();
        for (size_t f = 0; f < m_fields.size(); ++f)
            m_columns[f]->Append(m_buffer[f]);
        m_buffer.clear();
        m_state = State::Browse;
        // The inserted row is placed last in both m_order and m_all and becomes the current row.
        const int at = RecordCount();
        NotifyRow(&TDataSetObserver::RowAboutToBeInserted, at);
        m_order.push_back(stored);
        m_all.push_back(stored);
        NotifyRow(&TDataSetObserver::RowInserted, at);
        m_current = at;
        m_bof = m_eof = false;
        NotifyRow(&TDataSetObserver::CurrentChanged, m_current);
    }
}

void TDataSet::Cancel()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        m_buffer.clear();
        m_state = State::Browse;
        if (m_current >= 0)
            NotifyRow(&TDataSetObserver::RowChanged, m_current);
        NotifyRow(&TDataSetObserver::CurrentValueChanged, -1);
    }
}

void TDataSet::Delete()
{
    CheckBrowse();
    // Deleting while inserting only discards the new row; while editing, the edit is cancelled
    // before the row is removed.
    if (m_state == State::Insert) {
        Cancel();
        return;
    }
    Cancel();
    if (m_current < 0)
        return;
    const int row = m_current;
    NotifyRow(&TDataSetObserver::RowAboutToBeRemoved, row);
    const int stored = m_order[size_t(row)];
    m_order.erase(m_order.begin() + row); // the stored cells stay until the next open
    // The row also leaves m_all, so a later sort or unfiltering does not bring it back.
    m_all.erase(std::find(m_all.begin(), m_all.end(), stored));
    // The cursor keeps its position, which now holds the next row, or moves to the new last row;
    // it becomes -1 when nothing is left.
    m_current = std::min(row, RecordCount() - 1);
    NotifyRow(&TDataSetObserver::RowRemoved, row);
    m_eof = m_order.empty();
    if (m_current >= 0)
        NotifyRow(&TDataSetObserver::CurrentChanged, m_current);
}

void TDataSet::DeleteAll()
{
    if (!Active())
        return;
    // Unlike Close, this keeps the fields, the sort text and the filter, and leaves the set in
    // Browse.
    Notify(&TDataSetObserver::DataSetAboutToReset);
    ClearRows();
    m_state = State::Browse;
    m_current = -1;
    m_eof = m_bof = true;
    Notify(&TDataSetObserver::DataSetReset);
}

void TDataSet::FlushEdits()
{
    // Observers answer this request by writing their pending input into the current values.
    Notify(&TDataSetObserver::FlushRequested);
}

QVariant TDataSet::Value(int row, int field) const
{
    const TField* f = m_fields[size_t(field)].get();
    // Calculated fields are computed on each read, for any row number; stored fields return null
    // outside the shown rows.
    if (f->Calculated())
        return f->Calculation()(*this, row);
    if (row < 0 || row >= RecordCount())
        return QVariant();
    return m_columns[size_t(field)]->Get(m_order[size_t(row)]);
}

bool TDataSet::IsNull(int row, int field) const
{
    if (m_fields[size_t(field)]->Calculated())
        return Value(row, field).isNull();
    return m_columns[size_t(field)]->IsNull(m_order[size_t(row)]);
}

double TDataSet::Number(int row, int field) const
{
    // Only a stored Float column is read without a QVariant; a null cell gives 0.
    const TColumn* column = m_fields[size_t(field)]->Calculated() ? nullptr : m_columns[size_t(field)].get();
    if (!column || column->Kind() != TFieldKind::Float)
        return Value(row, field).toDouble();
    const int at = m_order[size_t(row)];
    return column->IsNull(at) ? 0.0 : column->RealAt(at);
}

void TDataSet::SetNumber(int row, int field, double value)
{
    TColumn* column = m_columns[size_t(field)].get();
    // Other kinds, calculated fields and out-of-range rows fall back to SetValue, which coerces
    // the value or ignores the write.
    if (column->Kind() != TFieldKind::Float || m_fields[size_t(field)]->Calculated() || row < 0 ||
        row >= RecordCount()) {
        SetValue(row, field, value);
        return;
    }
    column->SetReal(m_order[size_t(row)], value);
    NotifyRow(&TDataSetObserver::RowChanged, row);
}

void TDataSet::SetValue(int row, int field, const QVariant& value)
{
    // Writes go straight to the stored cell, bypassing the edit buffer and the state; calculated
    // fields and rows outside 0..RecordCount-1 are ignored.
    if (row < 0 || row >= RecordCount() || m_fields[size_t(field)]->Calculated())
        return;
    m_columns[size_t(field)]->Set(m_order[size_t(row)], m_fields[size_t(field)]->Coerce(value));
    NotifyRow(&TDataSetObserver::RowChanged, row);
}

QVariant TDataSet::CurrentValue(int field) const
{
    const TField* f = m_fields[size_t(field)].get();
    if (m_state == State::Edit || m_state == State::Insert) {
        if (f->Calculated())
            return m_state == State::Edit ? f->Calculation()(*this, m_current) : QVariant();
        return m_buffer[size_t(field)];
    }
    if (m_current < 0)
        return QVariant();
    return Value(m_current, field);
}

void TDataSet::SetCurrentValue(int field, const QVariant& value)
{
    // Writing a current value requires Edit or Append first; otherwise this throws.
    if (m_state != State::Edit && m_state != State::Insert)
        throw TQmError(QStringLiteral("数据集不在编辑状态, 不能修改字段 %1").arg(m_fields[size_t(field)]->FieldName()));
    m_buffer[size_t(field)] = m_fields[size_t(field)]->Coerce(value);
    NotifyRow(&TDataSetObserver::CurrentValueChanged, field);
}

void TDataSet::DisableControls()
{
    ++m_disabled;
}

void TDataSet::EnableControls()
{
    if (m_disabled == 0)
        return;
    // The counter nests: only the last EnableControls notifies, and it sends one full reset
    // because the individual notices were dropped in the meantime.
    if (--m_disabled == 0) {
        Notify(&TDataSetObserver::DataSetAboutToReset);
        Notify(&TDataSetObserver::DataSetReset);
        if (m_current >= 0)
            NotifyRow(&TDataSetObserver::CurrentChanged, m_current);
    }
}

void TDataSet::SetSortText(const QString& text)
{
    CheckBrowse();
    QList<SortKey> keys;
    for (const TSortText::Item& item : TSortText::Parse(text)) {
        const TField* field = FindField(item.field);
        if (!field)
            throw TQmError(QStringLiteral("排序字段 %1 不存在").arg(item.field));
        // Calculated and blob fields have no raw cells that TRowSorter can compare.
        if (field->Calculated() || field->Kind() == TFieldKind::Blob)
            throw TQmError(QStringLiteral("字段 %1 不能用于排序").arg(field->FieldName()));
        keys.append({field->Index(), item.descending});
    }
    ApplySort(keys);
    // The text is stored only after the sort has succeeded.
    m_sortText = text;
}

void TDataSet::SortRows(const QList<SortKey>& keys)
{
    CheckBrowse();
    QList<TSortText::Item> items;
    for (const SortKey& k : keys) {
        const TField* field = m_fields[size_t(k.field)].get();
        if (field->Calculated() || field->Kind() == TFieldKind::Blob)
            throw TQmError(QStringLiteral("字段 %1 不能用于排序").arg(field->FieldName()));
        items.append({field->FieldName(), k.descending});
    }
    ApplySort(keys);
    // The sort text is rebuilt from field names, so SortRows records the same form as SetSortText.
    m_sortText = TSortText::Compose(items);
}

void TDataSet::ApplySort(const QList<SortKey>& keys)
{
    if (m_state == State::Edit || m_state == State::Insert)
        Post();
    QList<TRowSorter::Key> columns;
    for (const SortKey& k : keys)
        columns.append({m_columns[size_t(k.field)].get(), k.descending});
    // m_all holds the sorted order; the shown rows are derived from it.
    TRowSorter::Sort(m_all, columns);
    // Equal sizes mean every live row is shown, so the sorted m_all becomes the new order.
    if (m_order.size() == m_all.size()) {
        ShowRows(m_all);
        return;
    }
    // Filtered: the same rows stay shown, in the new order.
    std::vector<bool> shown(m_columns.empty() ? 0 : size_t(m_columns.front()->Size()), false);
    for (int stored : m_order)
        shown[size_t(stored)] = true;
    std::vector<int> rows;
    rows.reserve(m_order.size());
    for (int stored : m_all)
        if (shown[size_t(stored)])
            rows.push_back(stored);
    ShowRows(std::move(rows));
}

void TDataSet::SetFilterText(const QString& text)
{
    CheckBrowse();
    // Compiled before anything changes, so a bad text throws and leaves the old filter in place.
    std::unique_ptr<TFilterNode> filter = TFilterParser::Compile(text, *this);
    m_filterText = text;
    m_filter = std::move(filter);
    if (m_filtered)
        ApplyFilter();
}

void TDataSet::SetFiltered(bool filtered)
{
    CheckBrowse();
    m_filtered = filtered;
    ApplyFilter();
}

void TDataSet::ApplyFilter()
{
    if (m_state == State::Edit || m_state == State::Insert)
        Post();
    // With filtering off or no compiled filter, every live row is shown in the current sort.
    if (!m_filtered || !m_filter) {
        ShowRows(m_all);
        return;
    }
    std::vector<int> rows;
    rows.reserve(m_all.size());
    for (int stored : m_all)
        if (m_filter->Matches(stored))
            rows.push_back(stored);
    ShowRows(std::move(rows));
}

void TDataSet::ShowRows(std::vector<int> shown)
{
    Notify(&TDataSetObserver::DataSetAboutToReset);
    // The cursor follows its stored row through the change; if that row is no longer shown, the
    // cursor goes to the first row.
    const int currentStored = m_current >= 0 ? m_order[size_t(m_current)] : -1;
    m_order = std::move(shown);
    const auto at = std::find(m_order.begin(), m_order.end(), currentStored);
    m_current = at != m_order.end() ? int(at - m_order.begin()) : (m_order.empty() ? -1 : 0);
    m_bof = m_current <= 0;
    m_eof = m_order.empty();
    Notify(&TDataSetObserver::DataSetReset);
    if (m_current >= 0)
        NotifyRow(&TDataSetObserver::CurrentChanged, m_current);
}

bool TDataSet::FindFrom(int row, int step)
{
    // Walks the shown rows from row in direction step and tests the filter condition even when
    // Filtered is off; with no filter, the first row tried matches.
    for (int r = row; r >= 0 && r < RecordCount(); r += step) {
        if (!m_filter || m_filter->Matches(m_order[size_t(r)])) {
            SetRecNo(r);
            return true;
        }
    }
    return false;
}

bool TDataSet::FindFirst()
{
    return FindFrom(0, 1);
}

bool TDataSet::FindLast()
{
    return FindFrom(RecordCount() - 1, -1);
}

bool TDataSet::FindNext()
{
    return FindFrom(m_current + 1, 1);
}

bool TDataSet::FindPrior()
{
    return FindFrom(m_current - 1, -1);
}

void TDataSet::AddObserver(TDataSetObserver* observer)
{
    // Duplicates are ignored, so each observer is notified once per event.
    if (!m_observers.contains(observer))
        m_observers.append(observer);
}

void TDataSet::RemoveObserver(TDataSetObserver* observer)
{
    m_observers.removeAll(observer);
}

void TDataSet::Notify(void (TDataSetObserver::*what)())
{
    // While controls are disabled, notices are dropped, not queued.
    if (m_disabled > 0)
        return;
    const auto observers = m_observers;
    for (TDataSetObserver* o : observers)
        (o->*what)();
}

void TDataSet::NotifyRow(void (TDataSetObserver::*what)(int), int row)
{
    if (m_disabled > 0)
        return;
    const auto observers = m_observers;
    for (TDataSetObserver* o : observers)
        (o->*what)(row);
}

qint64 TDataSet::ApproximateBytes() const
{
    // Counts the capacity of the shown-order list plus each column's own estimate.
    qint64 bytes = qint64(m_order.capacity() * sizeof(int));
    for (const auto& column : m_columns)
        bytes += column->ApproximateBytes();
    return bytes;
}
