#pragma once

#include "reports/TReportFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <memory>

// Measures and breaks text in millimetres at one fixed reference resolution, whatever the
// output device, so that a layout is the same for the screen, the printer, PDF and images.
// Fonts are unhinted, so advances scale linearly between resolutions.
class TTextMeasurer
{
public:
    static constexpr double kReferenceDpi = 600;

    struct Metrics
    {
        double ascent = 0;
        double descent = 0;
        double height = 0; // one line
    };
    struct Line
    {
        QString text;
        double width = 0;
    };

    TTextMeasurer();
    ~TTextMeasurer();
    TTextMeasurer(const TTextMeasurer&) = delete;
    TTextMeasurer& operator=(const TTextMeasurer&) = delete;

    Metrics FontMetrics(const TReportFont& font);
    double Width(const TReportFont& font, const QString& text);
    // The lines of a text: one per paragraph ("\n"), and with `wrap` more wherever a
    // paragraph is wider than `width` (Chinese text breaks between any two characters,
    // other text at word boundaries where it can).
    QList<Line> Break(const TReportFont& font, const QString& text, double width, bool wrap);

private:
    struct Entry
    {
        QFont font;
        std::unique_ptr<QFontMetricsF> metrics;
        Metrics mm;
    };
    Entry& EntryFor(const TReportFont& font);

    QImage m_reference; // the device fonts are resolved for
    QHash<QString, std::shared_ptr<Entry>> m_entries;
    TReportFont m_lastFont; // the font asked for last, and its entry: most texts share it
    Entry* m_last = nullptr;
};
