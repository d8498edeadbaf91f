#include "reports/TReportRenderer.h"

#include "reports/TTextMeasurer.h"

#include <QLineF>
#include <QMap>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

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
    m_painterFont = nullptr;
    m_textPen = false;
    m_inPage = true;
    for (const TReportPrimitive& p : page.Primitives)
        DrawPrimitive(p);
    FlushFrames();
    m_inPage = false;
    m_painter.restore();
    // The restore gave the painter its earlier font and pen back.
    m_painterFont = nullptr;
    m_textPen = false;
}

void TReportRenderer::DrawFrame(const TReportPrimitive& p, const QRectF& box)
{
    if (!p.Frame.IsVisible())
        return;
    // The frames of a page are stroked together, one pen at a time, each edge once: a table's
    // neighbouring cells share their edges, and one stroke of many lines is far cheaper for a
    // PDF or a printer than a rectangle a cell.
    const double width = PenWidth(p.Frame.Width);
    if (!m_frameLines.isEmpty() && (p.Frame.Color != m_frameColor || width != m_frameWidth))
        FlushFrames();
    m_frameColor = p.Frame.Color;
    m_frameWidth = width;
    auto add = [this](const QPointF& a, const QPointF& b) { m_frameLines << QLineF(a, b); };
    if (p.Frame.Sides & TReportFrame::Left)
        add(box.topLeft(), box.bottomLeft());
    if (p.Frame.Sides & TReportFrame::Top)
        add(box.topLeft(), box.topRight());
    if (p.Frame.Sides & TReportFrame::Right)
        add(box.topRight(), box.bottomRight());
    if (p.Frame.Sides & TReportFrame::Bottom)
        add(box.bottomLeft(), box.bottomRight());
    if (!m_inPage)
        FlushFrames();
}

void TReportRenderer::FlushFrames()
{
    if (m_frameLines.isEmpty())
        return;
    // Edges on one line that touch or overlap become one edge: a table's cells share theirs,
    // and a page of a list strokes a few dozen long lines instead of a rectangle a cell.
    constexpr double kTouch = 0.01;                                       // device units
    QMap<std::pair<double, bool>, QList<std::pair<double, double>>> runs; // (position, vertical) -> spans
    QList<QLineF> others;
    for (const QLineF& line : std::as_const(m_frameLines)) {
        if (line.y1() == line.y2())
            runs[{line.y1(), false}] << std::minmax(line.x1(), line.x2());
        else if (line.x1() == line.x2())
            runs[{line.x1(), true}] << std::minmax(line.y1(), line.y2());
        else
            others << line;
    }
    QPainterPath edges;
    for (auto it = runs.begin(); it != runs.end(); ++it) {
        QList<std::pair<double, double>>& spans = it.value();
        std::sort(spans.begin(), spans.end());
        const double at = it.key().first;
        const bool vertical = it.key().second;
        auto stroke = [&](double from, double to) {
            edges.moveTo(vertical ? QPointF(at, from) : QPointF(from, at));
            edges.lineTo(vertical ? QPointF(at, to) : QPointF(to, at));
        };
        double from = spans.first().first;
        double to = spans.first().second;
        for (const auto& [a, b] : std::as_const(spans)) {
            if (a > to + kTouch) {
                stroke(from, to);
                from = a;
            }
            to = std::max(to, b);
        }
        stroke(from, to);
    }
    for (const QLineF& line : std::as_const(others)) {
        edges.moveTo(line.p1());
        edges.lineTo(line.p2());
    }
    // Square caps close the corners where the edges meet, as a rectangle's joins would.
    m_painter.setPen(QPen(m_frameColor, m_frameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(edges);
    m_frameLines.clear();
    m_textPen = false;
}

void TReportRenderer::DrawPrimitive(const TReportPrimitive& p)
{
    const QRectF box(p.Rect.left() * m_scale, p.Rect.top() * m_scale, p.Rect.width() * m_scale,
                     p.Rect.height() * m_scale);
    // What is painted over the frames gathered so far (fills, pictures, lines) comes after them.
    if (p.Fill.isValid() || p.PrimitiveKind == TReportPrimitive::Kind::Image ||
        p.PrimitiveKind == TReportPrimitive::Kind::Line)
        FlushFrames();
    switch (p.PrimitiveKind) {
    case TReportPrimitive::Kind::Line: {
        m_painter.setPen(QPen(p.Color, PenWidth(p.Frame.Width), Qt::SolidLine, Qt::SquareCap));
        m_textPen = false;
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
        // Font and pen are set only when they change (most cells share them), and before a
        // clip's save so that its restore keeps them.
        if (const QFont& font = FontFor(p.Font); &font != m_painterFont) {
            m_painter.setFont(font);
            m_painterFont = &font;
        }
        if (!m_textPen || p.Color != m_textColor) {
            m_painter.setPen(p.Color);
            m_textColor = p.Color;
            m_textPen = true;
        }
        if (p.Clip) {
            m_painter.save();
            m_painter.setClipRect(box, Qt::IntersectClip);
        }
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
