#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// Bytes that tests read from files or hand to the program as pictures.

// The whole file; empty when it cannot be read.
QByteArray FileBytes(const QString& path);
// Writes the bytes as the whole file (made executable by its owner when asked); false when it
// cannot be written.
bool WriteFile(const QString& path, const QByteArray& bytes, bool executable = false);
// A picture of that size in one colour, encoded in the format ("PNG", "JPG").
QByteArray ImageBytes(int width, int height, const QColor& colour, const char* format);
