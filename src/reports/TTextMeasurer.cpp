#include "reports/TTextMeasurer.h"

#include <QTextLayout>
#include <QTextOption>

namespace {

constexpr double kMmPerPixel = 25.4 / TTextMeasurer::kReferenceDpi;

} // namespace

TTextMeasurer::TTextMeasurer() : m_reference(1, 1, QImage::Format_RGB32)
{
    const int dotsPerMeter = qRound(kReferenceDpi / 0.0254);
    m_reference.setDotsPerMeterX(dotsPerMeter);
    m_reference.setDotsPerMeterY(dotsPerMeter);
}

TTextMeasurer::~TTextMeasurer() = default;

TTextMeasurer::Entry& TTextMeasurer::EntryFor(const TReportFont& font)
{
    if (m_last && font == m_lastFont)
        return *m_last;
    const QString key = font.Key();
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        auto entry = std::make_shared<Entry>();
        entry->font = font.ToQFont();
        entry->metrics = std::make_unique<QFontMetricsF>(entry->font, &m_reference);
        entry->mm.ascent = entry->metrics->ascent() * kMmPerPixel;
        entry->mm.descent = entry->metrics->descent() * kMmPerPixel;
        entry->mm.height = entry->metrics->height() * kMmPerPixel;
        it = m_entries.insert(key, entry);
    }
    m_lastFont = font;
    m_last = it->get();
    return *m_last;
}

TTextMeasurer::Metrics TTextMeasurer::FontMetrics(const TReportFont& font)
{
    return EntryFor(font).mm;
}

double TTextMeasurer::Width(const TReportFont& font, const QString& text)
{
    return EntryFor(font).metrics->horizontalAdvance(text) * kMmPerPixel;
}

QList<TTextMeasurer::Line> TTextMeasurer::Break(const TReportFont& font, const QString& text, double width, bool wrap)
{
    Entry& entry = EntryFor(font);
    QList<Line> lines;
    const double widthPx = std::max(width, 0.0) / kMmPerPixel;
    QString normalised = text;
    if (normalised.contains(QLatin1Char('\r'))) {
        normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        const double natural = entry.metrics->horizontalAdvance(paragraph);
        if (!wrap || natural <= widthPx || paragraph.size() <= 1) {
            lines.append({paragraph, natural * kMmPerPixel});
            continue;
        }
        QTextLayout layout(paragraph, entry.font, &m_reference);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthPx);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // A space that ends a wrapped line is the break itself, not text.
            while (part.endsWith(QLatin1Char(' ')))
                part.chop(1);
            lines.append({part, entry.metrics->horizontalAdvance(part) * kMmPerPixel});
        }
        layout.endLayout();
    }
    return lines;
}
