#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <initializer_list>

// The program's own icons, drawn rather than shipped: a rounded tile of one colour with a
// Chinese character, the same size and style everywhere.
namespace TAppIcons {

QIcon Tile(const QString& character, const QColor& colour, std::initializer_list<int> sizes = {16, 24, 32, 48});

} // namespace TAppIcons
