#include "reports/TReportRenderer.h"

#include "reports/TTextMeasurer.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr double kReferenceUnitsPerMm = TTextMeasurer::kReferenceDpi / 25.4;

} // namespace

TReportRenderer::TReportRenderer(QPainter& painter, double unitsPerMm)
    : m_painter(painter), m_scale(unitsPerMm), m_textScale(unitsPerMm / kReferenceUnitsPerMm),
      m_logicalDpi(painter.device() && painter.device()->logicalDpiY() > 0 ? painter.device()->logicalDpiY() : 96)
{
}

const QFont& TReportRenderer::FontFor(const TReportFont& font)
{
    if (m_lastQFont && font == m_lastFont)
        return *m_lastQFont;
    const QString key = font.Key();
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.insert(key, font.ToQFont(TTextMeasurer::kReferenceDpi, m_logicalDpi));
    m_lastFont = font;
    m_lastQFont = &*it; // QHash keeps a value where it is until the hash changes again
    return *it;
}

double TReportRenderer::PenWidth(double mm) const
{
    // Never thinner than one device unit, so hairlines stay visible on a small preview.
    return std::max(mm * m_scale, 1.0);
}

void TReportRenderer::DrawPage(const TReportPage& page)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TReportPrimitive& p : page.Primitives)
        DrawPrimitive(p);
    m_painter.restore();
}

void TReportRenderer::DrawFrame(const TReportPrimitive& p, const QRectF& box)
{
    if (!p.Frame.IsVisible())
        return;
    QPen pen(p.Frame.Color, PenWidth(p.Frame.Width), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    if (p.Frame.Sides == TReportFrame::All) {
        m_painter.drawRect(box);
        return;
    }
    if (p.Frame.Sides & TReportFrame::Left)
        m_painter.drawLine(box.topLeft(), box.bottomLeft());
    if (p.Frame.Sides & TReportFrame::Top)
        m_painter.drawLine(box.topLeft(), box.topRight());
    if (p.Frame.Sides & TReportFrame::Right)
        m_painter.drawLine(box.topRight(), box.bottomRight());
    if (p.Frame.Sides & TReportFrame::Bottom)
        m_painter.drawLine(box.bottomLeft(), box.bottomRight());
}

void TReportRenderer::DrawPrimitive(const TReportPrimitive& p)
{
    const QRectF box(p.Rect.left() * m_scale, p.Rect.top() * m_scale, p.Rect.width() * m_scale,
                     p.Rect.height() * m_scale);
    switch (p.PrimitiveKind) {
    case TReportPrimitive::Kind::Line: {
        m_painter.setPen(QPen(p.Color, PenWidth(p.Frame.Width), Qt::SolidLine, Qt::SquareCap));
        m_painter.drawLine(box.topLeft(), box.bottomRight());
        return;
    }
    case TReportPrimitive::Kind::Rect:
        if (p.Fill.isValid())
            m_painter.fillRect(box, p.Fill);
        DrawFrame(p, box);
        return;
    case TReportPrimitive::Kind::Image: {
        if (p.Fill.isValid())
            m_painter.fillRect(box, p.Fill);
        if (!p.Image.isNull() && box.width() > 0 && box.height() > 0) {
            QRectF target = box;
            if (p.KeepAspect) {
                QSizeF size = QSizeF(p.Image.size()).scaled(box.size(), Qt::KeepAspectRatio);
                target = QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
            }
            if (p.Clip) {
                m_painter.save();
                m_painter.setClipRect(box, Qt::IntersectClip);
            }
            m_painter.drawImage(target, p.Image);
            if (p.Clip)
                m_painter.restore();
        }
        DrawFrame(p, box);
        return;
    }
    case TReportPrimitive::Kind::Text:
        break;
    }
    if (p.Fill.isValid())
        m_painter.fillRect(box, p.Fill);
    if (!p.Lines.isEmpty()) {
        if (p.Clip) {
            m_painter.save();
            m_painter.setClipRect(box, Qt::IntersectClip);
        }
        m_painter.setFont(FontFor(p.Font));
        m_painter.setPen(p.Color);
        const QTransform device = m_painter.worldTransform();
        m_painter.setWorldTransform(QTransform(m_textScale, 0, 0, m_textScale, box.left(), box.top()) * device);
        for (const TReportPrimitive::TextLine& line : p.Lines)
            m_painter.drawText(QPointF(line.x * kReferenceUnitsPerMm, line.baseline * kReferenceUnitsPerMm), line.text);
        m_painter.setWorldTransform(device);
        if (p.Clip)
            m_painter.restore();
    }
    DrawFrame(p, box);
}

QImage TReportRenderer::PageImage(const TReportPage& page, double dpi)
{
    const double unitsPerMm = dpi / 25.4;
    QImage image(qMax(1, qRound(page.Size.width() * unitsPerMm)), qMax(1, qRound(page.Size.height() * unitsPerMm)),
                 QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    TReportRenderer(painter, unitsPerMm).DrawPage(page);
    painter.end();
    return image;
}
