#include "exchange/TWorkbookReader.h"

#include "exchange/TIsolatedXlsReader.h"
#include "exchange/TXlsxReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// A zip archive's local file header, the start of every .xlsx.
constexpr char kZipMagic[] = "PK\x03\x04";
// A compound document (OLE2), the container of every .xls of Excel 97-2003.
constexpr char kCompoundMagic[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

QString Shown(const QString& fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// A compound document that holds an encrypted workbook: Excel 97-2003 puts a FILEPASS record
// (type 0x002F) right after the workbook's first BOF record (type 0x0809, 16 bytes in BIFF8);
// a password-protected .xlsx is a compound document with an EncryptedPackage stream.
bool LooksEncrypted(const QByteArray& content)
{
    static const QByteArray packageName = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
    if (content.contains(packageName))
        return true;
    static const QByteArray bof("\x09\x08\x10\x00", 4);
    for (qsizetype at = content.indexOf(bof); at >= 0; at = content.indexOf(bof, at + 1)) {
        const qsizetype next = at + 4 + 16;
        if (next + 2 <= content.size() && content[next] == '\x2F' && content[next + 1] == '\x00')
            return true;
    }
    return false;
}

// The worksheets an Excel 97-2003 workbook lists (BOUNDSHEET records, type 0x0085) with
// whether each is hidden, found by scanning the file: the reading library does not tell. A
// record is taken only when its length agrees with its name; the caller uses the list only
// when its names are exactly the sheets read, so a stray match changes nothing.
QList<std::pair<QString, bool>> ListedXlsSheets(const QByteArray& content)
{
    QList<std::pair<QString, bool>> sheets;
    const auto byte = [&content](qsizetype at) { return quint8(content.at(at)); };
    for (qsizetype at = content.indexOf(QByteArrayView("\x85\x00", 2)); at >= 0 && at + 12 <= content.size();
         at = content.indexOf(QByteArrayView("\x85\x00", 2), at + 1)) {
        const int length = byte(at + 2) | byte(at + 3) << 8;
        const int state = byte(at + 8);
        const int type = byte(at + 9);
        const int chars = byte(at + 10);
        const int wide = byte(at + 11);
        if ((state & 0xFC) != 0 || wide > 1 || chars == 0 || length != 8 + chars * (wide ? 2 : 1) ||
            at + 4 + length > content.size())
            continue;
        if (type != 0)
            continue; // a chart or macro sheet, which holds no table
        QString name;
        for (int c = 0; c < chars; ++c) // read byte by byte: the name need not be aligned
            name += wide ? QChar(char16_t(byte(at + 12 + 2 * c) | byte(at + 13 + 2 * c) << 8))
                         : QChar(char16_t(byte(at + 12 + c)));
        sheets.append({name, state != 0});
    }
    return sheets;
}

} // namespace

TWorkbookReader TWorkbookReader::Read(const QString& fileName, TControl* control)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        throw TQmError(QStringLiteral("文件 %1 不存在。").arg(Shown(fileName)));
    if (!info.isFile())
        throw NotWorkbookError(fileName);
    if (info.size() > kMaxWorkbookSize)
        throw TooLargeError(fileName);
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
        reader.m_sheets = TXlsxReader::Read(fileName, content, control);
    } else if (magic == QByteArrayView(kCompoundMagic, 8)) {
        const QByteArray content = magic + file.readAll();
        file.close();
        if (LooksEncrypted(content))
            throw PasswordError(fileName);
        reader.m_sheets = TIsolatedXlsReader::Read(fileName, control);
        const QList<std::pair<QString, bool>> listed = ListedXlsSheets(content);
        if (listed.size() == reader.m_sheets.size() &&
            std::equal(listed.cbegin(), listed.cend(), reader.m_sheets.cbegin(),
                       [](const auto& entry, const TWorkbookSheet& sheet) { return entry.first == sheet.Name; }))
            for (qsizetype i = 0; i < listed.size(); ++i)
                reader.m_sheets[i].Hidden = listed[i].second;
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

TQmError TWorkbookReader::PasswordError(const QString& fileName)
{
    return TQmError(
        QStringLiteral("Excel 工作簿 %1 设有打开密码, 无法读取。请在 Excel 中打开它, 取消密码并保存后再导入。")
            .arg(Shown(fileName)));
}

TQmError TWorkbookReader::TooLargeError(const QString& fileName)
{
    return TQmError(QStringLiteral("Excel 工作簿 %1 太大: 解压后超过 %2 MB, 超出导入所能处理的大小, 没有读取。"
                                   "请把数据分成几个较小的文件后再导入。")
                        .arg(Shown(fileName))
                        .arg(kMaxWorkbookSize >> 20));
}

void TWorkbookReader::CheckCancel(const TControl* control)
{
    if (control && control->Cancel.load(std::memory_order_relaxed))
        throw TQmError::Abort(QStringLiteral("reading cancelled"));
}

int TWorkbookReader::FirstShownSheet() const
{
    for (int i = 0; i < m_sheets.size(); ++i)
        if (!m_sheets[i].Hidden)
            return i;
    return 0;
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
