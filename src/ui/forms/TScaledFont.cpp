#include "ui/forms/TScaledFont.h"

#include <cmath>

QFont ScaledFont(const QFont& font, double factor, bool bold)
{
    QFont scaled = font;
    if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
    else if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * factor);
    if (bold)
        scaled.setBold(true);
    return scaled;
}
