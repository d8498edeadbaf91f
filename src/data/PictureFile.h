#pragma once

#include <QByteArray>
#include <QString>

// The largest picture file the program takes in (photos, scanned images, pictures of
// report templates): pictures are stored whole in the database and read with every
// profile, so a photo straight from a camera's raw output would slow every one of them.
constexpr qint64 kMaxPictureFileBytes = 20 * 1024 * 1024;

// Reads a picture file whole; every picture the program loads from a file comes through
// here. A file over 20 MB is refused before it is read ("图片文件 <name> 太大(53 MB),
// 不能超过 20 MB。"), a file that cannot be read with "无法读取图片文件 <name>", both as
// TQmError.
// Whether the bytes are a picture is the caller's question.
QByteArray ReadPictureFile(const QString& fileName);
