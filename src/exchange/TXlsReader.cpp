#include "exchange/TXlsReader.h"

#include "exchange/TWorkbookReader.h"
#include "exchange/TWorkbookSheetBuilder.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <freexl.h>

namespace {

// Closes the freexl handle however reading ends.
struct TFreexlHandle
{
    // Filled by freexl_open through its address; it stays null when the open yields no handle.
    const void* Handle = nullptr;
    ~TFreexlHandle()
    {
        if (Handle)
            freexl_close(Handle);
    }
};

// Groups the freexl codes into a few reasons: no workbook stream, a broken storage structure,
// broken workbook records, unknown text encoding; any other code keeps its number.
QString ErrorText(int code)
{
    switch (code) {
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("内存不足");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("文件中没有工作簿(可能有密码保护, 或不是 Excel 文件)");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
        return QStringLiteral("文件的存储结构有误");
    case FREEXL_BIFF_INVALID_BOF:
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
    case FREEXL_ILLEGAL_RK_VALUE:
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("工作簿的记录有误");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return QStringLiteral("文本的编码无法识别");
    default:
        return QStringLiteral("freexl 错误 %1").arg(code);
    }
}

// A date or time that failed to parse gives a null QVariant, which SetCell leaves empty; a time of
// 00:00:00 collapses the value to a plain QDate.
QVariant DateOrDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return QVariant();
    if (time.msecsSinceStartOfDay() == 0)
        return date;
    return QDateTime(date, time);
}

} // namespace

QList<TWorkbookSheet> TXlsReader::Read(const QString& fileName)
{
    TFreexlHandle xls;
    // QFile::encodeName turns the path into the local 8-bit file-name encoding that freexl_open
    // takes.
    const int opened = freexl_open(QFile::encodeName(fileName).constData(), &xls.Handle);
    if (opened != FREEXL_OK)
        throw TWorkbookReader::DamagedError(fileName, ErrorText(opened));
    if (!xls.Handle) // the library opens an encrypted workbook to nothing
        throw TWorkbookReader::PasswordError(fileName);
    auto check = [&](int code) {
        if (code != FREEXL_OK)
            throw TWorkbookReader::DamagedError(fileName, ErrorText(code));
    };
    unsigned int info = 0;
    check(freexl_get_info(xls.Handle, FREEXL_BIFF_PASSWORD, &info));
    if (info == FREEXL_BIFF_OBFUSCATED)
        throw TWorkbookReader::PasswordError(fileName);
    check(freexl_get_info(xls.Handle, FREEXL_BIFF_DATEMODE, &info));
    // A time without a date counts from the first day of the workbook's date system.
    const QDate epoch = info == FREEXL_BIFF_DATEMODE_1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    unsigned int sheetCount = 0;
    check(freexl_get_info(xls.Handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount));

    QList<TWorkbookSheet> sheets;
    for (unsigned int s = 0; s < sheetCount; ++s) {
        const char* name = nullptr;
        check(freexl_get_worksheet_name(xls.Handle, static_cast<unsigned short>(s), &name));
        check(freexl_select_active_worksheet(xls.Handle, static_cast<unsigned short>(s)));
        unsigned int rows = 0;
        unsigned short columns = 0;
        // The dimensions are those of the worksheet just made active, so selection must precede
        // this call.
        check(freexl_worksheet_dimensions(xls.Handle, &rows, &columns));
        TWorkbookSheetBuilder builder(QString::fromUtf8(name), fileName);
        for (unsigned int r = 0; r < rows; ++r) {
            // Every row from 1 is started, including empty ones; the builder drops those without
            // values and refuses a sheet past kMaxRows.
            builder.StartRow(int(r) + 1);
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                check(freexl_get_cell_value(xls.Handle, r, c, &cell));
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    // Whole numbers are stored as double, so every number reaches the builder as
                    // the same type.
                    builder.SetCell(c, double(cell.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    builder.SetCell(c, cell.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    builder.SetCell(c, QString::fromUtf8(cell.value.text_value));
                    break;
                case FREEXL_CELL_DATE:
                    // A date cell's text is parsed as an ISO date and paired with midnight, so it
                    // always ends as a QDate or null.
                    builder.SetCell(
                        c, DateOrDateTime(QDate::fromString(QString::fromLatin1(cell.value.text_value), Qt::ISODate),
                                          QTime(0, 0)));
                    break;
                case FREEXL_CELL_DATETIME: {
                    const QString text = QString::fromLatin1(cell.value.text_value);
                    // The first ten characters are read as the ISO date and everything from index
                    // 11, after the separator, as hh:mm:ss.
                    builder.SetCell(c, DateOrDateTime(QDate::fromString(text.left(10), Qt::ISODate),
                                                      QTime::fromString(text.mid(11), QStringLiteral("hh:mm:ss"))));
                    break;
                }
                case FREEXL_CELL_TIME:
                    // A time alone is set on the epoch day, so it becomes a QDateTime on day 0 of
                    // the date system, or just the epoch date when it is 00:00:00.
                    builder.SetCell(c,
                                    DateOrDateTime(epoch, QTime::fromString(QString::fromLatin1(cell.value.text_value),
                                                                            QStringLiteral("hh:mm:ss"))));
                    break;
                // Any other cell type, such as an empty cell, sets nothing and stays empty.
                default:
                    break;
                }
            }
        }
        // Each sheet is finished before the next one is selected, so at most one sheet's sparse
        // rows are held at a time.
        sheets.append(builder.Finish());
    }
    return sheets;
}
