#include "reports/TPdfTextRepair.h"

#include "reports/TReportFont.h"

#include <QFont>
#include <QMap>
#include <QMutex>
#include <QRawFont>
#include <QRegularExpression>
#include <algorithm>

namespace {

bool IsUnifiedIdeograph(uint c)
{
    return c >= 0x4E00 && c <= 0x9FFF;
}

bool IsControl(uint c)
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// For one font: every character that QPdfWriter would pick as a glyph's name although a
// better character shares the glyph.
QHash<ushort, ushort> LearnFont(const QString& family)
{
    QFont font;
    font.setFamilies(QStringList{family});
    font.setPixelSize(32);
    const QRawFont raw = QRawFont::fromFont(font);
    QHash<ushort, ushort> out;
    if (!raw.isValid())
        return out;
    QString all;
    all.reserve(0xD800);
    for (uint c = 1; c < 0xD800; ++c)
        all.append(QChar(ushort(c)));
    const QList<quint32> glyphs = raw.glyphIndexesForString(all);
    if (glyphs.size() != all.size())
        return out;
    QHash<quint32, uint> lowest;   // glyph -> lowest character (the writer's choice)
    QHash<quint32, uint> ordinary; // glyph -> lowest unified ideograph, or lowest visible character
    for (uint c = 1; c < 0xD800; ++c) {
        const quint32 g = glyphs[int(c - 1)];
        if (g == 0)
            continue;
        if (!lowest.contains(g))
            lowest.insert(g, c);
        if (IsUnifiedIdeograph(c) && (!ordinary.contains(g) || !IsUnifiedIdeograph(ordinary[g])))
            ordinary.insert(g, c);
        else if (!IsControl(c) && !ordinary.contains(g))
            ordinary.insert(g, c);
    }
    for (auto it = lowest.cbegin(); it != lowest.cend(); ++it) {
        const uint first = it.value();
        const uint better = ordinary.value(it.key(), first);
        if (better == first)
            continue;
        if (IsControl(first) || (IsUnifiedIdeograph(better) && !IsUnifiedIdeograph(first)))
            out.insert(ushort(first), ushort(better));
    }
    return out;
}

// ---- the file ----

struct Edit
{
    qsizetype begin; // replaced range [begin, end) of the original
    qsizetype end;
    QByteArray bytes;
};

QByteArray Hex4(uint v)
{
    return QByteArray::number(v, 16).toUpper().rightJustified(4, '0');
}

// Rewrites the destinations of a ToUnicode map; returns an empty array when nothing changed.
QByteArray RewriteCMap(const QByteArray& cmap, const QHash<ushort, ushort>& replacements)
{
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]{4})>\\s*<([0-9A-Fa-f]{4})>\\s*(?:<([0-9A-Fa-f]{4})>|\\[([^\\]]*)\\])"));
    static const QRegularExpression code(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    const QString text = QString::fromLatin1(cmap);
    const qsizetype begin = text.indexOf(QLatin1String("beginbfrange"));
    const qsizetype finish = text.indexOf(QLatin1String("endbfrange"));
    if (begin < 0 || finish < begin)
        return QByteArray();
    QString out = text.left(begin);
    bool changed = false;
    qsizetype at = begin;
    auto it = range.globalMatch(text, begin);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() >= finish)
            break;
        out += text.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        const uint first = m.captured(1).toUInt(nullptr, 16);
        const uint last = m.captured(2).toUInt(nullptr, 16);
        QList<uint> targets;
        if (m.capturedLength(3) > 0) {
            const uint start = m.captured(3).toUInt(nullptr, 16);
            for (uint g = first; g <= last && g - first < 0x10000; ++g)
                targets.append(start + (g - first));
        } else {
            auto codes = code.globalMatch(m.captured(4));
            while (codes.hasNext())
                targets.append(codes.next().captured(1).toUInt(nullptr, 16));
        }
        bool touched = false;
        for (uint& t : targets) {
            if (t > 0xFFFF)
                continue;
            if (const auto r = replacements.constFind(ushort(t)); r != replacements.constEnd()) {
                t = *r;
                touched = true;
            }
        }
        if (!touched) {
            out += m.captured(0);
            continue;
        }
        changed = true;
        QString entry = QStringLiteral("<%1> <%2> [").arg(m.captured(1), m.captured(2));
        for (uint t : targets)
            entry += QLatin1Char('<') + QString::fromLatin1(Hex4(t)) + QStringLiteral("> ");
        out += entry + QLatin1Char(']');
    }
    out += text.mid(at);
    return changed ? out.toLatin1() : QByteArray();
}

} // namespace

QHash<ushort, ushort> TPdfTextRepair::Replacements(const QStringList& families)
{
    static QMutex mutex;
    static QMap<QString, QHash<ushort, ushort>> learnt;
    QMutexLocker lock(&mutex);
    QStringList all = families;
    all.prepend(TReportFont::DefaultFamily());
    all.removeDuplicates();
    QHash<ushort, ushort> out;
    for (const QString& family : all) {
        auto it = learnt.find(family);
        if (it == learnt.end())
            it = learnt.insert(family, LearnFont(family));
        for (auto r = it->cbegin(); r != it->cend(); ++r)
            if (!out.contains(r.key()))
                out.insert(r.key(), r.value());
    }
    return out;
}

QByteArray TPdfTextRepair::Repair(const QByteArray& pdf, const QHash<ushort, ushort>& replacements)
{
    if (replacements.isEmpty())
        return pdf;
    // The cross-reference table: one classic table, as QPdfWriter writes it.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return pdf;
    bool ok = false;
    const qsizetype xref = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startxref || !pdf.mid(xref).startsWith("xref"))
        return pdf;
    static const QRegularExpression header(QStringLiteral("^xref\\s+(\\d+)\\s+(\\d+)\\s*\\n"));
    const QRegularExpressionMatch h = header.match(QString::fromLatin1(pdf.mid(xref, 64)));
    if (!h.hasMatch() || h.captured(1).toInt() != 0)
        return pdf;
    const int count = h.captured(2).toInt();
    const qsizetype entries = xref + h.capturedLength(0);
    if (entries + qsizetype(count) * 20 > startxref)
        return pdf;
    QList<qsizetype> offsets(count, -1);
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = pdf.mid(entries + qsizetype(i) * 20, 20);
        if (entry.size() != 20 || entry[17] != 'n')
            continue;
        offsets[i] = entry.left(10).toLongLong(&ok);
        if (!ok)
            return pdf;
    }

    // The ToUnicode maps.
    static const QRegularExpression reference(QStringLiteral("/ToUnicode\\s+(\\d+)\\s+0\\s+R"));
    static const QRegularExpression length(QStringLiteral("/Length\\s+(\\d+)\\s*(?=[/>\\s])(?!\\s*\\d+\\s+R)"));
    const QString latin = QString::fromLatin1(pdf);
    QList<Edit> edits;
    QList<int> seen;
    auto refs = reference.globalMatch(latin);
    while (refs.hasNext()) {
        const int object = refs.next().captured(1).toInt();
        if (object <= 0 || object >= count || offsets[object] < 0 || seen.contains(object))
            continue;
        seen.append(object);
        const qsizetype objStart = offsets[object];
        if (!pdf.mid(objStart, 32).startsWith(QByteArray::number(object) + " 0 obj"))
            return pdf;
        const qsizetype streamKeyword = pdf.indexOf("stream", objStart);
        if (streamKeyword < 0)
            return pdf;
        const QString dictionary = latin.mid(objStart, streamKeyword - objStart);
        if (dictionary.contains(QLatin1String("/Filter")))
            continue; // compressed: leave it as it is
        const QRegularExpressionMatch len = length.match(dictionary);
        if (!len.hasMatch())
            return pdf;
        const qsizetype dataStart = streamKeyword + 6 + (pdf.mid(streamKeyword + 6, 2).startsWith("\r\n") ? 2 : 1);
        const qsizetype dataLength = len.captured(1).toLongLong();
        if (dataStart + dataLength > pdf.size())
            return pdf;
        const QByteArray cmap = RewriteCMap(pdf.mid(dataStart, dataLength), replacements);
        if (cmap.isEmpty())
            continue;
        edits.append({objStart + len.capturedStart(1), objStart + len.capturedEnd(1), QByteArray::number(cmap.size())});
        edits.append({dataStart, dataStart + dataLength, cmap});
    }
    if (edits.isEmpty())
        return pdf;
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });

    auto moved = [&](qsizetype offset) {
        qsizetype shift = 0;
        for (const Edit& e : std::as_const(edits))
            if (e.begin < offset)
                shift += e.bytes.size() - (e.end - e.begin);
        return offset + shift;
    };
    QByteArray out;
    out.reserve(pdf.size() + 4096);
    qsizetype at = 0;
    for (const Edit& e : std::as_const(edits)) {
        out += pdf.mid(at, e.begin - at);
        out += e.bytes;
        at = e.end;
    }
    out += pdf.mid(at, xref - at);
    // A new table with the same layout.
    out += pdf.mid(xref, entries - xref);
    for (int i = 0; i < count; ++i) {
        QByteArray entry = pdf.mid(entries + qsizetype(i) * 20, 20);
        if (offsets[i] >= 0)
            entry.replace(0, 10, QByteArray::number(moved(offsets[i])).rightJustified(10, '0'));
        out += entry;
    }
    const qsizetype trailer = entries + qsizetype(count) * 20;
    out += pdf.mid(trailer, startxref - trailer);
    out += "startxref\n" + QByteArray::number(moved(xref)) + "\n%%EOF\n";
    return out;
}
