/*
 * Stores one field's cells in parallel vectors chosen by kind. Every append first pushes a null
 * cell through PushCell, then fills the kind's vector and clears the null bit, so m_nulls and the
 * kind's vector grow together. Texts go through PoolIndex or PoolIndexUtf8, which return an index
 * into m_pool and reuse an entry when the direct-mapped m_recent table still remembers an equal
 * short text. The typed Append paths let the SQLite loader skip QVariant conversion; any other
 * value falls back to TField::Coerce and SetRaw.
 */
#include "data/TColumn.h"

#include <QAnyStringView>
#include <QUtf8StringView>

namespace {

// 'yyyy-MM-dd...' without the cost of a format parser; invalid when it is not one.
QDate ParseIsoDate(const QString& s)
{
    // Anything not shaped like yyyy-MM-dd (shorter than 10, or no dashes at 4 and 7) goes to Qt's
    // parser, so other ISO forms still work.
    if (s.size() < 10 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-'))
        return QDate::fromString(s, Qt::ISODate);
    // A non-digit yields -1, which makes the resulting QDate invalid, so the cell stays null;
    // characters after position 10, such as a time part, are ignored.
    auto digits = [&](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            const int d = s.at(i).unicode() - '0';
            if (d < 0 || d > 9)
                return -1;
            v = v * 10 + d;
        }
        return v;
    };
    return QDate(digits(0, 4), digits(5, 2), digits(8, 2));
}

// The same for UTF-8 bytes.
QDate ParseIsoDate(const char* s, qsizetype size)
{
    // The same shape check on raw bytes; the bytes are converted to a QString only when it fails.
    if (size < 10 || s[4] != '-' || s[7] != '-')
        return QDate::fromString(QString::fromUtf8(s, size), Qt::ISODate);
    auto digits = [&](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            // A byte of 0x80 or more may be negative where char is signed; it still falls outside
            // 0..9 and is rejected.
            const int d = s[i] - '0';
            if (d < 0 || d > 9)
                return -1;
            v = v * 10 + d;
        }
        return v;
    };
    return QDate(digits(0, 4), digits(5, 2), digits(8, 2));
}

// A power of two, so hash & (kRecentSlots - 1) picks a slot in 0..1023 without a division.
constexpr size_t kRecentSlots = 1024;
// Texts longer than this bypass m_recent and always get a new pool entry.
constexpr qsizetype kLongestShared = 64; // long texts rarely repeat

} // namespace

void TColumn::Clear()
{
    m_nulls.clear();
    m_ints.clear();
    m_reals.clear();
    m_longs.clear();
    m_blobs.clear();
    m_pool.clear();
    // m_recent is emptied together with the pool, because its indexes point into the pool; it is
    // refilled with -1 at the next shared text.
    m_recent.clear();
}

void TColumn::Reserve(int rows)
{
    m_nulls.reserve(size_t(rows));
    // Only the vector this kind writes is reserved; texts, dates, booleans and integers all use
    // m_ints (the default case).
    switch (m_kind) {
    case TFieldKind::Float:
        m_reals.reserve(size_t(rows));
        break;
    case TFieldKind::DateTime:
        m_longs.reserve(size_t(rows));
        break;
    case TFieldKind::Blob:
        m_blobs.reserve(size_t(rows));
        break;
    default:
        m_ints.reserve(size_t(rows));
    }
}

qint32 TColumn::PoolIndex(const QString& text, bool share)
{
    // Entry 0 is added before the first text, so every empty text maps to index 0 without an entry
    // of its own.
    if (m_pool.empty())
        m_pool.emplace_back(); // 0: the empty text
    if (text.isEmpty())
        return 0;
    const bool shareable = share && text.size() <= kLongestShared;
    qint32* slot = nullptr;
    if (shareable) {
        if (m_recent.empty())
            m_recent.assign(kRecentSlots, -1);
        // Direct-mapped: a colliding text overwrites the slot, so an equal text seen before the
        // collision gets a new entry. Sharing saves space but does not promise one entry per
        // value.
        slot = &m_recent[qHash(text) & (kRecentSlots - 1)];
        // The slot is only a hint; the text is compared before reuse, since another text with the
        // same hash bits may own the slot.
        if (*slot >= 0 && m_pool[size_t(*slot)] == text)
            return *slot;
    }
    m_pool.push_back(text);
    const auto index = qint32(m_pool.size() - 1);
    if (slot)
        *slot = index;
    return index;
}

void TColumn::Append(const QVariant& value)
{
    // The cell is pushed as null first, so an early return for a null or unparsable value still
    // leaves one null cell and the column grows by one row.
    const size_t row = PushCell();
    if (value.isNull() || !value.isValid())
        return;
    if (m_kind == TFieldKind::WideString || m_kind == TFieldKind::Memo) {
        // Only WideString texts are shared through m_recent; Memo texts always get a new entry.
        m_ints[row] = PoolIndex(value.toString(), m_kind == TFieldKind::WideString);
        m_nulls[row] = false;
        return;
    }
    // Values that already have the column's type go straight in.
    const int type = value.typeId();
    // Matching on the value's type avoids the generic Coerce path for the common kinds.
    if (m_kind == TFieldKind::Integer && (type == QMetaType::Int || type == QMetaType::LongLong)) {
        m_ints[row] = value.toInt();
        m_nulls[row] = false;
        return;
    }
    if (m_kind == TFieldKind::Float && type == QMetaType::Double) {
        m_reals[row] = value.toDouble();
        m_nulls[row] = false;
        return;
    }
    if (m_kind == TFieldKind::Date && type == QMetaType::QDate) {
        // Dates are kept as Julian day numbers, which fit m_ints and compare as plain ints when
        // sorting.
        m_ints[row] = qint32(value.toDate().toJulianDay());
        m_nulls[row] = false;
        return;
    }
    // Dates from text columns (SQLite stores them as text) are the common case: parse fast.
    if (m_kind == TFieldKind::Date && type == QMetaType::QString) {
        // An unparsable text leaves the cell null rather than raising an error.
        const QDate d = ParseIsoDate(value.toString());
        if (d.isValid()) {
            m_ints[row] = qint32(d.toJulianDay());
            m_nulls[row] = false;
        }
        return;
    }
    // Every other pairing (a text for an Integer column, a DateTime, a blob) is converted by
    // TField::Coerce and written by SetRaw into the cell already pushed.
    SetRaw(row, TField::Coerce(m_kind, value));
}

qint32 TColumn::PoolIndexUtf8(const char* text, qsizetype size, bool share)
{
    if (m_pool.empty())
        m_pool.emplace_back();
    if (size == 0)
        return 0;
    // Recent texts are found by their bytes, so a repeated value costs no conversion.
    qint32* slot = nullptr;
    if (share && size <= kLongestShared) {
        if (m_recent.empty())
            m_recent.assign(kRecentSlots, -1);
        slot = &m_recent[qHash(QByteArrayView(text, size)) & (kRecentSlots - 1)];
        // QAnyStringView::equal compares the UTF-8 bytes with the pooled UTF-16 text without
        // converting either.
        if (*slot >= 0 && QAnyStringView::equal(QUtf8StringView(text, size), m_pool[size_t(*slot)]))
            return *slot;
    }
    m_pool.push_back(QString::fromUtf8(text, size));
    const auto index = qint32(m_pool.size() - 1);
    if (slot)
        *slot = index;
    return index;
}

size_t TColumn::PushCell()
{
    // The new row's index is the size before the push; m_nulls is the one vector that every kind
    // grows.
    const size_t row = m_nulls.size();
    m_nulls.push_back(true);
    switch (m_kind) {
    case TFieldKind::Float:
        m_reals.push_back(0);
        break;
    case TFieldKind::DateTime:
        m_longs.push_back(0);
        break;
    case TFieldKind::Blob:
        m_blobs.emplace_back();
        break;
    default:
        m_ints.push_back(0);
    }
    return row;
}

void TColumn::AppendNull()
{
    PushCell();
}

void TColumn::AppendInteger(qint64 value)
{
    // Only Integer, Boolean and Float take a whole number directly; other kinds go through
    // Append's conversion.
    if (m_kind != TFieldKind::Integer && m_kind != TFieldKind::Boolean && m_kind != TFieldKind::Float) {
        Append(QVariant(value));
        return;
    }
    const size_t row = PushCell();
    m_nulls[row] = false;
    if (m_kind == TFieldKind::Float)
        m_reals[row] = double(value);
    else
        m_ints[row] = m_kind == TFieldKind::Boolean ? qint32(value != 0) : qint32(value);
}

void TColumn::AppendReal(double value)
{
    // A real for a non-Float column goes through Append and therefore TField::Coerce.
    if (m_kind != TFieldKind::Float) {
        Append(QVariant(value));
        return;
    }
    const size_t row = PushCell();
    m_nulls[row] = false;
    m_reals[row] = value;
}

void TColumn::AppendUtf8(const char* text, qsizetype size)
{
    // Text and date columns take the bytes directly; every other kind decodes them to a QString
    // and converts through Append.
    if (m_kind == TFieldKind::WideString || m_kind == TFieldKind::Memo) {
        const size_t row = PushCell();
        m_nulls[row] = false;
        m_ints[row] = PoolIndexUtf8(text, size, m_kind == TFieldKind::WideString);
        return;
    }
    if (m_kind == TFieldKind::Date) {
        const size_t row = PushCell();
        const QDate d = ParseIsoDate(text, size);
        if (d.isValid()) {
            m_ints[row] = qint32(d.toJulianDay());
            m_nulls[row] = false;
        }
        return;
    }
    Append(QVariant(QString::fromUtf8(text, size)));
}

void TColumn::Set(int row, const QVariant& value)
{
    SetRaw(size_t(row), value);
}

void TColumn::SetRaw(size_t row, const QVariant& value)
{
    // An invalid or null QVariant makes the cell null and zeroes its slot.
    const bool null = !value.isValid() || value.isNull();
    m_nulls[row] = null;
    switch (m_kind) {
    case TFieldKind::Integer:
        m_ints[row] = null ? 0 : value.toInt();
        break;
    case TFieldKind::Boolean:
        m_ints[row] = null ? 0 : (value.toBool() ? 1 : 0);
        break;
    case TFieldKind::Date:
        m_ints[row] = null ? 0 : qint32(value.toDate().toJulianDay());
        break;
    case TFieldKind::Float:
        m_reals[row] = null ? 0 : value.toDouble();
        break;
    case TFieldKind::DateTime:
        m_longs[row] = null ? 0 : value.toDateTime().toMSecsSinceEpoch();
        break;
    case TFieldKind::WideString:
    case TFieldKind::Memo:
        // Set calls PoolIndex without sharing, so each written non-empty text takes a new pool
        // entry; the previous entry stays in the pool until Clear.
        m_ints[row] = null ? 0 : PoolIndex(value.toString(), false);
        break;
    case TFieldKind::Blob:
        m_blobs[row] = null ? QByteArray() : value.toByteArray();
        break;
    }
}

QVariant TColumn::Get(int row) const
{
    const auto r = size_t(row);
    // A null cell returns an invalid QVariant whatever the kind, before the kind's vector is read.
    if (m_nulls[r])
        return {};
    switch (m_kind) {
    case TFieldKind::Integer:
        return m_ints[r];
    case TFieldKind::Boolean:
        return m_ints[r] != 0;
    case TFieldKind::Date:
        return QDate::fromJulianDay(m_ints[r]);
    case TFieldKind::Float:
        return m_reals[r];
    case TFieldKind::DateTime:
        // fromMSecsSinceEpoch gives local time, matching the toMSecsSinceEpoch that SetRaw stored.
        return QDateTime::fromMSecsSinceEpoch(m_longs[r]);
    case TFieldKind::WideString:
    case TFieldKind::Memo:
        return m_pool[size_t(m_ints[r])];
    case TFieldKind::Blob:
        return m_blobs[r];
    }
    return {};
}

qint64 TColumn::ApproximateBytes() const
{
    // An estimate: a bit per null, the capacity of the numeric vectors, and for each pooled text
    // or blob its object plus 32 bytes and its payload (2 bytes per UTF-16 unit). A shared text
    // counts once.
    qint64 bytes = qint64(m_nulls.capacity() / 8);
    bytes += qint64(m_ints.capacity() * sizeof(qint32) + m_reals.capacity() * sizeof(double) +
                    m_longs.capacity() * sizeof(qint64));
    for (const QString& s : m_pool)
        bytes += qint64(sizeof(QString)) + (s.isEmpty() ? 0 : 32 + s.size() * 2);
    bytes += qint64(m_recent.capacity() * sizeof(qint32));
    for (const QByteArray& b : m_blobs)
        bytes += qint64(sizeof(QByteArray)) + (b.isEmpty() ? 0 : 32 + b.size());
    return bytes;
}
