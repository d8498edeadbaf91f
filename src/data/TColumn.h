#pragma once

#include "data/TField.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

// The cells of one field for every stored row, kept compactly by kind: numbers and dates
// as plain numbers, texts as 4-byte indexes into the column's pool of texts (an empty or
// null cell costs its index only; a value met again recently reuses its pool entry, so a
// department, a sex or a pick-list value is stored once, not per row), blobs as they are.
// Nulls are a bit per cell.
class TColumn
{
public:
    explicit TColumn(TFieldKind kind) : m_kind(kind) {}

    TFieldKind Kind() const { return m_kind; }
    int Size() const { return int(m_nulls.size()); }
    void Clear();
    void Reserve(int rows);

    // Appends a value as a query returns it (converted to the column's kind).
    void Append(const QVariant& value);
    // The same for the cells a database file hands over without a QVariant: a null, a
    // whole number, a real and a UTF-8 text (converted to the column's kind alike).
    void AppendNull();
    void AppendInteger(qint64 value);
    void AppendReal(double value);
    void AppendUtf8(const char* text, qsizetype size);
    QVariant Get(int row) const;
    bool IsNull(int row) const { return m_nulls[size_t(row)]; }
    // value must already have the column's kind (TField::Coerce).
    void Set(int row, const QVariant& value);
    // A Float column's cell, without a QVariant.
    void SetReal(int row, double value)
    {
        m_nulls[size_t(row)] = false;
        m_reals[size_t(row)] = value;
    }

    // The raw cell of a non-null row, without a QVariant (sorting and filtering):
    // Integer, Boolean (0/1) and Date (Julian day) cells are ints, Float cells reals,
    // DateTime cells milliseconds since the epoch, WideString and Memo cells texts (IntAt of
    // a text cell is its index in the column's pool of texts).
    qint32 IntAt(int row) const { return m_ints[size_t(row)]; }
    double RealAt(int row) const { return m_reals[size_t(row)]; }
    qint64 LongAt(int row) const { return m_longs[size_t(row)]; }
    const QString& TextAt(int row) const { return m_pool[size_t(m_ints[size_t(row)])]; }

    // Bytes held, for the benchmarks.
    qint64 ApproximateBytes() const;

private:
    void SetRaw(size_t row, const QVariant& value);
    // The pool index of a text: an equal text seen recently in this column, or a new entry.
    qint32 PoolIndex(const QString& text, bool share);
    qint32 PoolIndexUtf8(const char* text, qsizetype size, bool share);
    size_t PushCell(); // a null cell at the end; its row

    TFieldKind m_kind;
    std::vector<bool> m_nulls;
    std::vector<qint32> m_ints;  // Integer, Boolean, Date (Julian day), texts (pool index)
    std::vector<double> m_reals; // Float
    std::vector<qint64> m_longs; // DateTime (ms since the epoch, local time)
    std::vector<QByteArray> m_blobs;
    std::vector<QString> m_pool;  // texts; entry 0 is the empty text
    std::vector<qint32> m_recent; // direct-mapped by hash: pool indexes of recent texts
};
