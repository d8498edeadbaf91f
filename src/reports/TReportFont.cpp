#include "reports/TReportFont.h"

#include <QStringList>

const QString& TReportFont::DefaultFamily()
{
    static const QString family = QStringLiteral("Noto Sans CJK SC");
    return family;
}

QFont TReportFont::ToQFont() const
{
    QFont font;
    if (Family.isEmpty() || Family == DefaultFamily())
        font.setFamilies(QStringList{DefaultFamily()});
    else
        font.setFamilies(QStringList{Family, DefaultFamily()});
    font.setPointSizeF(Size > 0 ? Size : 9);
    font.setBold(Bold);
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont TReportFont::ToQFont(double pixelsPerMm, double logicalDpi) const
{
    QFont font = ToQFont();
    // Points are 1/72 inch: the point size the device needs to draw `Size` points at
    // `pixelsPerMm` device pixels per millimetre.
    const double pixelsPerPoint = pixelsPerMm * 25.4 / 72.0;
    font.setPointSizeF(font.pointSizeF() * pixelsPerPoint * 72.0 / logicalDpi);
    return font;
}

QString TReportFont::Key() const
{
    return QStringLiteral("%1|%2|%3%4%5").arg(Family).arg(Size).arg(int(Bold)).arg(int(Italic)).arg(int(Underline));
}
