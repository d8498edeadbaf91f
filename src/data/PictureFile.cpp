#include "data/PictureFile.h"

#include "data/TQmError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

[[noreturn]] void RefuseSize(const QString& fileName, qint64 bytes)
{
    // Rounded up to a tenth, so a file just over the limit never reads as 20 MB.
    const double megabytes = std::ceil(double(bytes) * 10.0 / (1024.0 * 1024.0)) / 10.0;
    throw TQmError(QStringLiteral("图片文件 %1 太大(%2 MB), 不能超过 %3 MB。")
                       .arg(QDir::toNativeSeparators(fileName), QString::number(megabytes),
                            QString::number(kMaxPictureFileBytes / (1024 * 1024))));
}

[[noreturn]] void RefuseUnreadable(const QString& fileName)
{
    throw TQmError(QStringLiteral("无法读取图片文件 %1").arg(QDir::toNativeSeparators(fileName)));
}

} // namespace

QByteArray ReadPictureFile(const QString& fileName)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly))
        RefuseUnreadable(fileName);
    if (file.size() > kMaxPictureFileBytes)
        RefuseSize(fileName, file.size());
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        RefuseUnreadable(fileName);
    if (data.size() > kMaxPictureFileBytes) // grown since it was measured
        RefuseSize(fileName, data.size());
    return data;
}
