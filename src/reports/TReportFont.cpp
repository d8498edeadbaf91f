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
    // Glyphs straight from the character map: contextual alternates (digits after Latin
    // letters in the CJK fonts) would be glyphs a PDF cannot name, and copy as nothing.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont TReportFont::ToQFont(double dpi, double logicalDpi) const
{
    QFont font = ToQFont();
    font.setPointSizeF(font.pointSizeF() * dpi / logicalDpi);
    return font;
}

QString TReportFont::Key() const
{
    return Family + QLatin1Char('|') + QString::number(Size) + QLatin1Char('|') + QLatin1Char(Bold ? '1' : '0') +
           QLatin1Char(Italic ? '1' : '0') + QLatin1Char(Underline ? '1' : '0');
}
