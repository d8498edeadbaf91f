#pragma once

#include <QIcon>
#include <QString>

// The program's icon: the tile "澄" of the title bars, the task bar and the module windows,
// and the same pictures in the desktop's icon theme (the package's hicolor icons).
class TProgramIcon
{
public:
    static QIcon Icon();
    // Writes every size of Icon() as <folder>/<n>x<n>/apps/qmhrm.png; false with the file
    // that could not be written in error.
    static bool WriteThemeIcons(const QString& folder, QString& error);
};
