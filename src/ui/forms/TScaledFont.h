#pragma once

#include <QFont>

// The font made `factor` times as large, whether it is sized in points or in pixels (a
// pixel-sized font has no point size: multiplying it would ask for a size below 0).
QFont ScaledFont(const QFont& font, double factor, bool bold = false);
