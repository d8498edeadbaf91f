#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// A like pattern of the filter language: "%" stands for any run of characters (none
// included), "_" for exactly one character; "[%]", "[_]" and "[[]" stand for the character
// in the brackets, every other character for itself, letters without regard to case.
// Built once, then matched against many texts.
class TLikePattern
{
public:
    explicit TLikePattern(const QString& pattern);

    bool Matches(QStringView text) const;

private:
    // Matches segment at pos exactly and moves pos behind it.
    static bool MatchSegmentAt(QStringView text, qsizetype& pos, QStringView segment);
    // Finds the leftmost place at or after pos where the segment matches; pos moves behind it.
    bool FindSegment(QStringView text, qsizetype& pos, const QString& segment) const;

    // The pattern cut at its "%" signs, letters case-folded. Without any "%" the pattern
    // is the single segment m_first and must match the whole text.
    bool m_exact = true;
    QString m_first;             // anchored at the start
    QStringList m_middle;        // in order, anywhere between (empty segments dropped)
    QString m_last;              // anchored at the end
    bool m_caseless = true;      // no letter with case in the pattern
    qsizetype m_lastSingles = 0; // single-character wildcards in m_last: each may cover two code units
};
