#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// Bytes that tests read from files or hand to the program as pictures.

// The whole file; empty when it cannot be read.
QByteArray FileBytes(const QString& path);
// A picture of that size in one colour, encoded in the format ("PNG", "JPG").
QByteArray ImageBytes(int width, int height, const QColor& colour, const char* format);
