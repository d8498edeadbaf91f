#include "data/TRowSorter.h"

#include "data/TColumn.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <bit>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace {

constexpr qint64 kNull = std::numeric_limits<qint64>::min();

// A double as an integer of the same order (the IEEE bits with the negative range turned).
qint64 OrderedBits(double value)
{
    const qint64 bits = std::bit_cast<qint64>(value == 0 ? 0.0 : value);
    return bits < 0 ? bits ^ std::numeric_limits<qint64>::max() : bits;
}

struct TViewHash
{
    size_t operator()(QStringView text) const noexcept { return qHash(text); }
};

// The ranks of the texts of the rows in Chinese collation: each distinct text gets its sort
// key once, equal texts share a rank. The cells outlive the views on them here.
void RankTexts(const TColumn& column, const std::vector<int>& rows, std::vector<qint64>& out)
{
    std::unordered_map<QStringView, int, TViewHash> index;
    index.reserve(rows.size());
    std::vector<const QString*> distinct;
    std::vector<int> slot(rows.size(), -1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        if (column.IsNull(row))
            continue;
        const QString& text = column.TextAt(row);
        const auto [it, added] = index.try_emplace(QStringView(text), int(distinct.size()));
        if (added)
            distinct.push_back(&text);
        slot[i] = it->second;
    }
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    std::vector<QCollatorSortKey> keys;
    keys.reserve(distinct.size());
    for (const QString* text : distinct)
        keys.push_back(collator.sortKey(*text));
    std::vector<int> byKey(distinct.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return c != 0 ? c < 0 : a < b;
    });
    std::vector<qint64> rank(distinct.size());
    qint64 current = 0;
    for (size_t k = 0; k < byKey.size(); ++k) {
        if (k > 0 && keys[size_t(byKey[k - 1])].compare(keys[size_t(byKey[k])]) != 0)
            ++current;
        rank[size_t(byKey[k])] = current;
    }
    for (size_t i = 0; i < rows.size(); ++i)
        out[i] = slot[i] < 0 ? kNull : rank[size_t(slot[i])];
}

void KeyValues(const TColumn& column, const std::vector<int>& rows, std::vector<qint64>& out)
{
    out.resize(rows.size());
    switch (column.Kind()) {
    case TFieldKind::WideString:
    case TFieldKind::Memo:
        RankTexts(column, rows, out);
        return;
    case TFieldKind::Float:
        for (size_t i = 0; i < rows.size(); ++i)
            out[i] = column.IsNull(rows[i]) ? kNull : OrderedBits(column.RealAt(rows[i]));
        return;
    case TFieldKind::DateTime:
        for (size_t i = 0; i < rows.size(); ++i)
            out[i] = column.IsNull(rows[i]) ? kNull : column.LongAt(rows[i]);
        return;
    case TFieldKind::Blob:
        std::fill(out.begin(), out.end(), 0); // pictures have no order
        return;
    default: // Integer, Boolean, Date
        for (size_t i = 0; i < rows.size(); ++i)
            out[i] = column.IsNull(rows[i]) ? kNull : qint64(column.IntAt(rows[i]));
    }
}

} // namespace

namespace {

// When the keys' values span few enough numbers, all keys of a row fit into one number of
// the same order (nulls as the smallest code, descending keys turned around): the rows are
// then sorted by one integer compare. Empty when they do not fit.
std::vector<quint64> PackedKeys(const std::vector<std::vector<qint64>>& values, const std::vector<bool>& descending)
{
    const size_t count = values.front().size();
    std::vector<qint64> lowest(values.size());
    std::vector<quint64> top(values.size()); // the largest code: nulls 0, values 1..top
    int bits = 0;
    for (size_t k = 0; k < values.size(); ++k) {
        qint64 lo = std::numeric_limits<qint64>::max();
        qint64 hi = std::numeric_limits<qint64>::min();
        for (const qint64 v : values[k]) {
            if (v == kNull)
                continue;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        if (lo > hi) // nulls only
            lo = hi = 0;
        if (quint64(hi) - quint64(lo) >= (quint64(1) << 40))
            return {};
        lowest[k] = lo;
        top[k] = quint64(hi - lo) + 1;
        bits += std::bit_width(top[k]);
        if (bits > 63)
            return {};
    }
    std::vector<quint64> packed(count, 0);
    for (size_t k = 0; k < values.size(); ++k) {
        const int width = std::bit_width(top[k]);
        for (size_t i = 0; i < count; ++i) {
            const qint64 v = values[k][i];
            quint64 code = v == kNull ? 0 : quint64(v - lowest[k]) + 1;
            if (descending[k])
                code = top[k] - code;
            packed[i] = (packed[i] << width) | code;
        }
    }
    return packed;
}

} // namespace

void TRowSorter::Sort(std::vector<int>& storedRows, const QList<Key>& keys)
{
    const size_t count = storedRows.size();
    std::vector<int> rows = storedRows;
    std::sort(rows.begin(), rows.end());
    if (keys.isEmpty() || count < 2) {
        storedRows = std::move(rows);
        return;
    }
    std::vector<std::vector<qint64>> values(size_t(keys.size()));
    std::vector<bool> descending(size_t(keys.size()));
    for (qsizetype k = 0; k < keys.size(); ++k) {
        KeyValues(*keys[k].column, rows, values[size_t(k)]);
        descending[size_t(k)] = keys[k].descending;
    }
    // rows is ascending, so a tie on every key falls back to the position in it.
    const std::vector<quint64> packed = PackedKeys(values, descending);
    if (!packed.empty()) {
        std::vector<std::pair<quint64, int>> order(count);
        for (size_t i = 0; i < count; ++i)
            order[i] = {packed[i], int(i)};
        std::sort(order.begin(), order.end());
        for (size_t i = 0; i < count; ++i)
            storedRows[i] = rows[size_t(order[i].second)];
        return;
    }
    std::vector<int> positions(count);
    std::iota(positions.begin(), positions.end(), 0);
    const size_t keyCount = values.size();
    std::sort(positions.begin(), positions.end(), [&](int a, int b) {
        for (size_t k = 0; k < keyCount; ++k) {
            const qint64 x = values[k][size_t(a)];
            const qint64 y = values[k][size_t(b)];
            if (x != y)
                return descending[k] ? x > y : x < y;
        }
        return a < b;
    });
    for (size_t i = 0; i < count; ++i)
        storedRows[i] = rows[size_t(positions[i])];
}
