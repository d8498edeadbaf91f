#include "app/forms/TProgramIcon.h"

#include "ui/forms/TAppIcons.h"

#include <QDir>

QIcon TProgramIcon::Icon()
{
    // The desktop's menus and docks ask for large sizes too.
    return TAppIcons::Tile(QStringLiteral("澄"), QColor(0x2e, 0x75, 0xb6), {16, 24, 32, 48, 64, 128, 256});
}

bool TProgramIcon::WriteThemeIcons(const QString& folder, QString& error)
{
    const QIcon icon = Icon();
    for (const QSize& size : icon.availableSizes()) {
        const QString apps = QStringLiteral("%1/%2x%3/apps").arg(folder).arg(size.width()).arg(size.height());
        const QString file = apps + QStringLiteral("/qmhrm.png");
        if (!QDir().mkpath(apps) || !icon.pixmap(size).save(file, "PNG")) {
            error = QStringLiteral("无法写入图标 %1").arg(file);
            return false;
        }
    }
    return true;
}
