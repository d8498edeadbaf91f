#include "data/TLikePattern.h"

#include <algorithm>

namespace {

// "_" of the pattern inside a segment; a literal "_" stays itself.
constexpr QChar kAnyOne(char16_t(0xFFFF));

// A position between the two halves of a character outside the basic plane.
bool InsidePair(QStringView text, qsizetype pos)
{
    return pos > 0 && pos < text.size() && text[pos].isLowSurrogate() && text[pos - 1].isHighSurrogate();
}

// A character no other character folds to and that folds to none: Chinese characters,
// digits, punctuation. Text without letter case is found by the faster exact search.
bool Caseless(QChar c)
{
    const QChar::Category category = c.category();
    return c == kAnyOne || (c.toCaseFolded() == c && category != QChar::Letter_Uppercase &&
                            category != QChar::Letter_Lowercase && category != QChar::Letter_Titlecase);
}

} // namespace

TLikePattern::TLikePattern(const QString& pattern)
{
    QStringList parts{QString()};
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('[') && i + 2 < n && pattern[i + 2] == QLatin1Char(']') &&
            QStringView(u"%_[").contains(pattern[i + 1])) {
            parts.last() += pattern[i + 1];
            i += 2;
        } else if (c == QLatin1Char('%')) {
            parts << QString();
        } else if (c == QLatin1Char('_')) {
            parts.last() += kAnyOne;
        } else {
            parts.last() += c;
        }
    }
    for (QString& part : parts) {
        part = part.toCaseFolded();
        m_caseless = m_caseless && std::all_of(part.cbegin(), part.cend(), Caseless);
    }
    m_first = parts.first();
    m_exact = parts.size() == 1;
    if (m_exact)
        return;
    m_last = parts.last();
    m_lastSingles = m_last.count(kAnyOne);
    for (qsizetype i = 1; i + 1 < parts.size(); ++i)
        if (!parts[i].isEmpty())
            m_middle << parts[i];
}

bool TLikePattern::MatchSegmentAt(QStringView text, qsizetype& pos, QStringView segment)
{
    qsizetype i = pos;
    const qsizetype size = text.size();
    for (const QChar c : segment) {
        if (i >= size)
            return false;
        if (c == kAnyOne) {
            // One character: a surrogate pair counts as one.
            i += (text[i].isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) ? 2 : 1;
            continue;
        }
        if (text[i] != c && text[i].toCaseFolded() != c)
            return false;
        ++i;
    }
    pos = i;
    return true;
}

bool TLikePattern::FindSegment(QStringView text, qsizetype& pos, const QString& segment) const
{
    if (!segment.contains(kAnyOne)) {
        const qsizetype at = text.indexOf(segment, pos, m_caseless ? Qt::CaseSensitive : Qt::CaseInsensitive);
        if (at < 0)
            return false;
        pos = at + segment.size();
        return true;
    }
    for (qsizetype start = pos; start + segment.size() <= text.size(); ++start) {
        if (InsidePair(text, start))
            continue;
        qsizetype end = start;
        if (MatchSegmentAt(text, end, segment)) {
            pos = end;
            return true;
        }
    }
    return false;
}

bool TLikePattern::Matches(QStringView text) const
{
    qsizetype pos = 0;
    if (!MatchSegmentAt(text, pos, m_first))
        return false;
    if (m_exact)
        return pos == text.size();
    for (const QString& segment : m_middle)
        if (!FindSegment(text, pos, segment))
            return false;
    // The last segment ends exactly at the end of the text, starting no earlier than pos;
    // each "_" in it may cover one or two code units.
    const qsizetype shortest = m_last.size();
    const qsizetype longest = shortest + m_lastSingles;
    for (qsizetype length = shortest; length <= longest; ++length) {
        qsizetype start = text.size() - length;
        if (start < pos)
            break;
        if (InsidePair(text, start))
            continue;
        if (MatchSegmentAt(text, start, m_last) && start == text.size())
            return true;
    }
    return false;
}
