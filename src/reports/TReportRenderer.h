#pragma once

#include "reports/TReportPage.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>

class QPainter;

// Draws laid-out pages onto any painter: a widget, a printer, a PDF writer, an image.
// The page's top-left corner is the painter's origin and one millimetre is `unitsPerMm`
// painter units. Text is drawn with the fonts it was measured with, at the measuring
// resolution, scaled to the device: a device rounds font sizes to whole pixels, and text
// set at its own size would come out wider or narrower than its laid-out lines.
class TReportRenderer
{
public:
    TReportRenderer(QPainter& painter, double unitsPerMm);

    void DrawPage(const TReportPage& page);
    void DrawPrimitive(const TReportPrimitive& primitive);

    // A page as a picture at the given resolution, on white paper.
    static QImage PageImage(const TReportPage& page, double dpi);

private:
    const QFont& FontFor(const TReportFont& font);
    double PenWidth(double mm) const;
    void DrawFrame(const TReportPrimitive& p, const QRectF& box);
    // Strokes the frame edges gathered since the last flush, joined where they meet.
    void FlushFrames();

    QPainter& m_painter;
    double m_scale;
    double m_textScale; // device units per unit of the measuring resolution
    double m_logicalDpi;
    QHash<QString, QFont> m_fonts;
    TReportFont m_lastFont; // the font drawn last, and its Qt font: most texts share it
    const QFont* m_lastQFont = nullptr;
    const QFont* m_painterFont = nullptr; // the font the painter holds (set by this renderer)
    QColor m_textColor;
    bool m_textPen = false; // the painter's pen is m_textColor's
    bool m_inPage = false;  // frames wait for the end of the page (or a fill over them)
    QList<QLineF> m_frameLines;
    QColor m_frameColor;
    double m_frameWidth = 0;
};
