#include "ui/forms/TAppIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace TAppIcons {

QIcon Tile(const QString& character, const QColor& colour, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tile;
        const qreal r = size / 5.0;
        tile.addRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), r, r);
        QLinearGradient fill(0, 0, 0, size);
        fill.setColorAt(0, colour.lighter(125));
        fill.setColorAt(1, colour.darker(110));
        p.fillPath(tile, fill);
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(int(size * 0.6));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, character);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace TAppIcons
