#include "ui/forms/TPlainIconProvider.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStyle>

TPlainIconProvider::TPlainIconProvider()
    : m_folder(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
      m_file(QApplication::style()->standardIcon(QStyle::SP_FileIcon)),
      m_drive(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon))
{
}

QIcon TPlainIconProvider::icon(IconType type) const
{
    switch (type) {
    case Computer:
    case Drive:
        return m_drive;
    case Folder:
    case Desktop:
    case Trashcan:
    case Network:
        return m_folder;
    case File:
        break;
    }
    return m_file;
}

QIcon TPlainIconProvider::icon(const QFileInfo& info) const
{
    // isRoot and isDir only ask the file system about the name (stat), they open nothing.
    if (info.isRoot())
        return m_drive;
    return info.isDir() ? m_folder : m_file;
}

QString TPlainIconProvider::type(const QFileInfo& info) const
{
    if (info.isRoot())
        return QStringLiteral("驱动器");
    if (info.isDir())
        return QStringLiteral("文件夹");
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? QStringLiteral("文件") : suffix.toUpper() + QStringLiteral(" 文件");
}
