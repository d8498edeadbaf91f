#include "exchange/TWorkbookReader.h"

#include "exchange/TIsolatedXlsReader.h"
#include "exchange/TXlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A zip archive's local file header, the start of every .xlsx.
constexpr char kZipMagic[] = "PK\x03\x04";
// A compound document (OLE2), the container of every .xls of Excel 97-2003.
constexpr char kCompoundMagic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

} // namespace

TWorkbookReader TWorkbookReader::Read(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        throw TQmError(QStringLiteral("文件 %1 不存在。").arg(Shown(fileName)));
    if (!info.isFile())
        throw NotWorkbookError(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TQmError(QStringLiteral("无法读取文件 %1: %2").arg(Shown(fileName), file.errorString()));
    const QByteArray magic = file.read(8);
    TWorkbookReader reader;
    if (magic.startsWith(QByteArrayView(kZipMagic, 4))) {
        QByteArray content = magic + file.readAll();
        const bool failed = file.error() != QFileDevice::NoError;
        file.close();
        if (failed)
            throw TQmError(QStringLiteral("无法读取文件 %1: %2").arg(Shown(fileName), file.errorString()));
        reader.m_sheets = TXlsxReader::Read(fileName, content);
    } else if (magic == QByteArrayView(kCompoundMagic, 8)) {
        file.close();
        reader.m_sheets = TIsolatedXlsReader::Read(fileName);
    } else {
        throw NotWorkbookError(fileName);
    }
    return reader;
}

TQmError TWorkbookReader::NotWorkbookError(const QString& fileName)
{
    return TQmError(QStringLiteral("文件 %1 不是 Excel 工作簿。").arg(Shown(fileName)));
}

TQmError TWorkbookReader::DamagedError(const QString& fileName, const QString& detail)
{
    return TQmError(QStringLiteral("Excel 工作簿 %1 已损坏或不完整, 无法读取: %2").arg(Shown(fileName), detail));
}

QStringList TWorkbookReader::SheetNames() const
{
    QStringList names;
    names.reserve(m_sheets.size());
    for (const TWorkbookSheet& sheet : m_sheets)
        names.append(sheet.Name);
    return names;
}

int TWorkbookReader::SheetCount() const
{
    return int(m_sheets.size());
}

const TWorkbookSheet& TWorkbookReader::Sheet(int index) const
{
    return m_sheets.at(index);
}
