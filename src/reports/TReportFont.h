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

    // The Qt font at the point size, with the Chinese fallback and without hinting, so that
    // glyph advances scale linearly and every resolution sets the same text the same way.
    QFont ToQFont() const;
    // The same font at the point size that makes `pixelsPerMm` device pixels one millimetre
    // on a device whose logical resolution is `logicalDpi`.
    QFont ToQFont(double pixelsPerMm, double logicalDpi) const;

    // A key that tells fonts apart for caches.
    QString Key() const;

    friend bool operator==(const TReportFont&, const TReportFont&) = default;
};
