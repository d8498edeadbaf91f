#pragma once

#include <QFont>
#include <QString>

// The font of a report object: what a template stores. Sizes are in points.
class TReportFont
{
public:
    // The family of new objects, and the fallback for every family whose font lacks a
    // character, so that Chinese text always prints in a Simplified Chinese font.
    static const QString& DefaultFamily();

    QString Family = DefaultFamily();
    double Size = 9;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    // The Qt font at the point size, with the Chinese fallback, without hinting (so that
    // advances scale linearly and every resolution sets the same text the same way) and
    // without shaping (so that every glyph printed is a character of the font's map).
    QFont ToQFont() const;
    // The same font for a device whose logical resolution is `logicalDpi`, at the pixel size
    // it has at `dpi`: drawn under a scale of dpi-to-device it matches text measured at `dpi`.
    QFont ToQFont(double dpi, double logicalDpi) const;

    // A key that tells fonts apart for caches.
    QString Key() const;

    friend bool operator==(const TReportFont&, const TReportFont&) = default;
};
