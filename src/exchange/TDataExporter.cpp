#include "exchange/TDataExporter.h"

#include "data/TDataSet.h"
#include "data/TQmError.h"
#include "data/TextUtils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextCodec>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <system_error>
#include <utility>
#include <xlsxwriter.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Bytes gathered before they go to the file.
constexpr qsizetype kFlushBytes = 256 * 1024;
// The longest text a worksheet cell holds.
constexpr qsizetype kXlsxCellChars = 32767;
// The spreadsheet's built-in number format "@" (text).
constexpr uint8_t kTextNumberFormat = 49;

QTextCodec* Gb18030Codec()
{
    static QTextCodec* const codec = QTextCodec::codecForName("GB18030");
    return codec;
}

// Writes text to a save file in large pieces, in the export's encoding (UTF-8 starting with
// its byte-order mark).
class TBufferedOut
{
public:
    TBufferedOut(QSaveFile& file, TTextEncoding encoding) : m_file(file), m_encoding(encoding)
    {
        m_buffer.reserve(kFlushBytes + 4096);
        if (m_encoding == TTextEncoding::Utf8WithBom)
            m_buffer += "\xEF\xBB\xBF";
    }
    void Append(const QString& text)
    {
        m_buffer += m_encoding == TTextEncoding::Gb18030 ? Gb18030Codec()->fromUnicode(text) : text.toUtf8();
        if (m_buffer.size() >= kFlushBytes)
            Flush();
    }
    void Flush()
    {
        if (!m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
            throw TQmError(TDataExporter::WriteErrorText(m_file.fileName()));
        m_buffer.clear();
    }

private:
    QSaveFile& m_file;
    TTextEncoding m_encoding;
    QByteArray m_buffer;
};

void OpenSaveFile(QSaveFile& file)
{
    if (QFileInfo(file.fileName()).isDir() || !file.open(QIODevice::WriteOnly))
        throw TQmError(TDataExporter::WriteErrorText(file.fileName()));
}

void CommitSaveFile(TBufferedOut& out, QSaveFile& file)
{
    out.Flush();
    if (!file.commit())
        throw TQmError(TDataExporter::WriteErrorText(file.fileName()));
}

// A workbook being written; freed without writing the file unless closed.
class TWorkbook
{
public:
    TWorkbook(const QByteArray& fileName, bool constantMemory)
    {
        lxw_workbook_options options{};
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        m_book = workbook_new_opt(fileName.constData(), &options);
    }
    ~TWorkbook()
    {
        if (m_book)
            lxw_workbook_free(m_book);
    }
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    lxw_workbook* Get() const { return m_book; }
    // Hands the workbook over to whoever closes it (workbook_close writes the file and frees it).
    lxw_workbook* Release() { return std::exchange(m_book, nullptr); }

private:
    lxw_workbook* m_book = nullptr;
};

// A cell's text as UTF-8, cut to what a cell holds (never inside a surrogate pair).
QByteArray CellUtf8(const QString& text)
{
    if (text.size() <= kXlsxCellChars)
        return text.toUtf8();
    qsizetype n = kXlsxCellChars;
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n).toUtf8();
}

// How a column's values go into the workbook's cells.
enum class TCellKind
{
    Text,
    Number,
    Date,
    DateTime,
};

TCellKind CellKind(TFieldKind kind)
{
    switch (kind) {
    case TFieldKind::Integer:
    case TFieldKind::Float:
        return TCellKind::Number;
    case TFieldKind::Date:
        return TCellKind::Date;
    case TFieldKind::DateTime:
        return TCellKind::DateTime;
    default:
        return TCellKind::Text; // texts, truth values as 是/否, pictures as nothing
    }
}

// "#,##0.00": the spreadsheet's number format of an amount with that many decimals.
QByteArray AmountFormat(int decimals)
{
    QByteArray format("#,##0");
    if (decimals > 0)
        format += '.' + QByteArray(decimals, '0');
    return format;
}

// A date (and time) as a spreadsheet date; false outside the years a spreadsheet counts
// (1900-9999), whose dates are written as text.
bool ToSheetDate(const QDate& date, const QTime& time, lxw_datetime* out)
{
    if (!date.isValid() || date.year() < 1900 || date.year() > 9999)
        return false;
    *out = lxw_datetime{date.year(), date.month(),  date.day(),
                        time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
    return true;
}

struct TXlsxColumn
{
    int field = 0;
    TCellKind kind = TCellKind::Text;
    lxw_format* format = nullptr; // the cells' and the column's; null for General
};

} // namespace

TDataExporter::TDataExporter(const TDataSet& dataSet) : m_dataSet(dataSet) {}

void TDataExporter::SetFields(const QList<int>& fields)
{
    m_fields = fields;
}

QList<int> TDataExporter::Fields() const
{
    if (!m_fields.isEmpty())
        return m_fields;
    QList<int> visible;
    for (int f = 0; f < m_dataSet.FieldCount(); ++f)
        if (m_dataSet.Field(f)->Visible())
            visible.append(f);
    return visible;
}

QStringList TDataExporter::Titles() const
{
    QStringList titles;
    for (int f : Fields())
        titles.append(m_dataSet.Field(f)->DisplayLabel());
    return titles;
}

QString TDataExporter::CellText(int row, int field, bool plainNumbers) const
{
    const TField* f = m_dataSet.Field(field);
    QString text = f->DisplayText(m_dataSet.Value(row, field));
    // An amount's text is TField::AmountText's, grouped with commas.
    if (plainNumbers && f->Decimals() >= 0 && CellKind(f->Kind()) == TCellKind::Number)
        text.remove(QLatin1Char(','));
    return text;
}

void TDataExporter::ReportProgress(int steps, int position) const
{
    if (OnProgress)
        OnProgress(steps, position);
}

QString TDataExporter::EscapeHtml(const QString& text)
{
    return text.toHtmlEscaped();
}

QString TDataExporter::NeutraliseFormula(const QString& text)
{
    if (text.size() < 2 || !QStringView(u"=+-@").contains(text.front()))
        return text;
    bool number = false;
    (void)QStringView(text).mid(1).toDouble(&number);
    return number ? text : QLatin1Char('\'') + text;
}

QString TDataExporter::QuoteField(const QString& text, QChar separator)
{
    bool quote = false;
    for (const QChar c : text) {
        if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString TDataExporter::ChangeFileExt(const QString& fileName, const QString& suffix)
{
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > slash ? fileName.left(dot) : fileName;
    return base + QLatin1Char('.') + suffix;
}

QString TDataExporter::WriteErrorText(const QString& fileName)
{
    return QStringLiteral("无法写入文件 %1,\r\n请检查文件夹是否存在、是否有写入权限, 以及该文件是否正被其他程序使用.")
        .arg(QDir::toNativeSeparators(fileName));
}

void TDataExporter::Write(TExportFormat format, const QString& fileName)
{
    switch (format) {
    case TExportFormat::Text:
    case TExportFormat::ExcelText:
        WriteSeparated(fileName, QLatin1Char('\t'), true);
        break;
    case TExportFormat::Csv:
        WriteSeparated(fileName, QLatin1Char(','), false);
        break;
    case TExportFormat::Html:
        WriteHtml(fileName);
        break;
    case TExportFormat::Xlsx:
        WriteXlsx(fileName);
        break;
    }
}

// Tab-separated text keeps a tab after the last field of every line, as the program has
// always written it; CSV ends a line with its last field (RFC 4180). Both quote a field that
// holds the separator, a quote or a line break, so every record reads back whole, and write
// amounts without thousands separators, so that they read back as numbers.
void TDataExporter::WriteSeparated(const QString& fileName, QChar separator, bool separatorAfterLast)
{
    const QList<int> fields = Fields();
    const int count = m_dataSet.RecordCount();
    QSaveFile file(fileName);
    OpenSaveFile(file);
    TBufferedOut out(file, m_encoding);

    QString line;
    auto endLine = [&] {
        if (!separatorAfterLast && !line.isEmpty())
            line.chop(1);
        line += kCrLf;
        out.Append(line);
        line.clear();
    };
    // A cell a spreadsheet would run as a formula (=HYPERLINK(...), say, typed into a name)
    // is written as text.
    for (const QString& title : Titles())
        line += QuoteField(NeutraliseFormula(title), separator) + separator;
    endLine();

    ReportProgress(count, 0);
    for (int row = 0; row < count; ++row) {
        for (int f : fields) {
            line += QuoteField(NeutraliseFormula(CellText(row, f, true)), separator);
            line += separator;
        }
        endLine();
        if ((row + 1) % m_progressStep == 0)
            ReportProgress(count, row + 1);
    }
    CommitSaveFile(out, file);
    ReportProgress(count, count);
}

void TDataExporter::WriteHtml(const QString& fileName)
{
    const QList<int> fields = Fields();
    const int count = m_dataSet.RecordCount();
    QSaveFile file(fileName);
    OpenSaveFile(file);
    TBufferedOut out(file, m_encoding);

    // Titles and text cells carry the spreadsheet's text format, so that a spreadsheet opening the page keeps codes
    // such as 000001 and 18-digit identity numbers as written; numbers and dates stay plain cells.
    const QString textCellStart = QStringLiteral("<td nowrap style=\"mso-number-format:'\\@'\">");
    const QString plainCellStart = QStringLiteral("<td nowrap>");
    QList<const QString*> cellStarts;
    for (int f : fields) {
        const TFieldKind kind = m_dataSet.Field(f)->Kind();
        const bool isText = kind == TFieldKind::WideString || kind == TFieldKind::Memo;
        cellStarts.append(isText ? &textCellStart : &plainCellStart);
    }
    const QString cellEnd = QStringLiteral("</td>") + kCrLf;
    QString text = QStringLiteral("<html>\r\n<head>\r\n"
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">\r\n"
                                  "<title></title>\r\n</head>\r\n<body>\r\n<table>\r\n<tr>\r\n")
                       .arg(m_encoding == TTextEncoding::Gb18030 ? QStringLiteral("gb18030") : QStringLiteral("utf-8"));
    for (const QString& title : Titles())
        text += textCellStart + EscapeHtml(title) + cellEnd;
    text += QStringLiteral("</tr>\r\n");
    out.Append(text);

    ReportProgress(count, 0);
    for (int row = 0; row < count; ++row) {
        text = QStringLiteral("<tr>\r\n");
        for (qsizetype i = 0; i < fields.size(); ++i)
            text += *cellStarts[i] + EscapeHtml(CellText(row, fields[i])) + cellEnd;
        text += QStringLiteral("</tr>\r\n");
        out.Append(text);
        if ((row + 1) % m_progressStep == 0)
            ReportProgress(count, row + 1);
    }
    out.Append(QStringLiteral("</table>\r\n</body>\r\n</html>\r\n"));
    CommitSaveFile(out, file);
    ReportProgress(count, count);
}

// Numbers are number cells, amounts (a field with decimals) in the format "#,##0.00" with
// the field's decimals, and dates are date cells, so that the spreadsheet sums and sorts
// them. Texts and truth values (是/否) are text cells in the text number format ("@"), so the
// spreadsheet keeps codes such as 007 and 18-digit identity numbers as written. Every column,
// the empty cells below the rows included, carries its cells' format, so that values typed
// there later behave alike. A null is an empty cell; a value that is no number or a date
// outside the spreadsheet's years is written as the grid shows it, as text.
//
// The workbook is built in constant-memory mode: each row goes to a temporary file as soon
// as the next begins and strings are written in place instead of into a shared table. For
// 100,000 rows of 20 columns that needs about a fifth of the memory of the default mode at
// the same speed.
void TDataExporter::WriteXlsx(const QString& fileName)
{
    const QList<int> fields = Fields();
    const int count = m_dataSet.RecordCount();
    if (count + 1 > LXW_ROW_MAX)
        throw TQmError(
            QStringLiteral("共 %1 条记录, 超过了 Excel 工作表的行数上限 (%2 行),\r\n请改用文本或 CSV 格式导出.")
                .arg(count)
                .arg(LXW_ROW_MAX - 1));
    if (fields.size() > LXW_COL_MAX)
        throw TQmError(QStringLiteral("选择的列超过了 Excel 工作表的列数上限 (%1 列).").arg(LXW_COL_MAX));

    const QFileInfo target(fileName);
    if (target.isDir())
        throw TQmError(WriteErrorText(fileName));
    QTemporaryFile temp(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        throw TQmError(WriteErrorText(fileName));
    temp.close();

    {
        TWorkbook book(QFile::encodeName(temp.fileName()), true);
        if (!book.Get())
            throw TQmError(WriteErrorText(fileName));
        lxw_worksheet* sheet = workbook_add_worksheet(book.Get(), nullptr);
        lxw_format* textFormat = workbook_add_format(book.Get());
        format_set_num_format_index(textFormat, kTextNumberFormat);
        lxw_format* titleFormat = workbook_add_format(book.Get());
        format_set_num_format_index(titleFormat, kTextNumberFormat);
        format_set_bold(titleFormat);
        lxw_format* dateFormat = nullptr;
        lxw_format* dateTimeFormat = nullptr;
        QHash<int, lxw_format*> amountFormats;
        auto numberFormat = [&](lxw_format*& format, const QByteArray& code) {
            if (!format) {
                format = workbook_add_format(book.Get());
                format_set_num_format(format, code.constData());
            }
            return format;
        };

        const QStringList titles = Titles();
        QList<TXlsxColumn> columns;
        for (lxw_col_t c = 0; c < lxw_col_t(fields.size()); ++c) {
            const TField* field = m_dataSet.Field(fields[c]);
            TXlsxColumn column{fields[c], CellKind(field->Kind()), textFormat};
            // At least as wide as the formatted values of an ordinary amount or date.
            double minWidth = 8.43;
            switch (column.kind) {
            case TCellKind::Number:
                column.format = nullptr;
                if (field->Decimals() >= 0) {
                    column.format = numberFormat(amountFormats[field->Decimals()], AmountFormat(field->Decimals()));
                    minWidth = 12;
                }
                break;
            case TCellKind::Date:
                column.format = numberFormat(dateFormat, "yyyy-mm-dd");
                minWidth = 11;
                break;
            case TCellKind::DateTime:
                column.format = numberFormat(dateTimeFormat, "yyyy-mm-dd hh:mm:ss");
                minWidth = 19;
                break;
            case TCellKind::Text:
                break;
            }
            columns.append(column);
            const double width = std::clamp(double(ToGbk(titles[c]).size()) + 2, minWidth, 40.0);
            worksheet_set_column(sheet, c, c, width, column.format);
            worksheet_write_string(sheet, 0, c, CellUtf8(titles[c]).constData(), titleFormat);
        }
        worksheet_freeze_panes(sheet, 1, 0);

        // A step per row written and as many again for the compression at the close.
        const int steps = 2 * count;
        QElapsedTimer timer;
        timer.start();
        ReportProgress(steps, 0);
        for (int row = 0; row < count; ++row) {
            const lxw_row_t sheetRow = lxw_row_t(row + 1);
            for (lxw_col_t c = 0; c < lxw_col_t(columns.size()); ++c) {
                const TXlsxColumn& column = columns[c];
                if (column.kind != TCellKind::Text) {
                    const QVariant value = m_dataSet.Value(row, column.field);
                    if (!value.isValid() || value.isNull())
                        continue;
                    if (column.kind == TCellKind::Number) {
                        bool isNumber = false;
                        const double number = value.toDouble(&isNumber);
                        if (isNumber && std::isfinite(number)) {
                            worksheet_write_number(sheet, sheetRow, c, number, column.format);
                            continue;
                        }
                    } else {
                        // Calculated fields give their values untyped.
                        const QVariant typed = m_dataSet.Field(column.field)->Coerce(value);
                        QDate day = typed.toDate();
                        QTime time(0, 0);
                        if (column.kind == TCellKind::DateTime) {
                            const QDateTime at = typed.toDateTime();
                            day = at.date();
                            time = at.time();
                        }
                        lxw_datetime date;
                        if (ToSheetDate(day, time, &date)) {
                            worksheet_write_datetime(sheet, sheetRow, c, &date, column.format);
                            continue;
                        }
                    }
                }
                const QString text = CellText(row, column.field);
                if (!text.isEmpty())
                    worksheet_write_string(sheet, sheetRow, c, CellUtf8(text).constData(), textFormat);
            }
            if ((row + 1) % m_progressStep == 0)
                ReportProgress(steps, row + 1);
        }

        // Compressing the workbook into the file takes longer than writing the rows and reports
        // nothing while it runs. It runs on a worker thread, touching nothing but the
        // workbook, while the caller keeps receiving progress (estimated from the time the
        // rows took), so a window stays responsive and its progress bar moves.
        const double rowsNs = std::max<double>(double(timer.nsecsElapsed()), 1);
        timer.restart();
        lxw_workbook* closing = book.Release();
        std::future<lxw_error> closed = std::async(std::launch::async, [closing] { return workbook_close(closing); });
        try {
            while (closed.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready) {
                const double share = std::min(0.95, double(timer.nsecsElapsed()) / (1.5 * rowsNs));
                ReportProgress(steps, count + int(share * count));
            }
        } catch (...) {
            closed.wait();
            throw;
        }
        if (closed.get() != LXW_NO_ERROR)
            throw TQmError(WriteErrorText(fileName));
    }

    // The finished workbook takes the target's name in one step, with the permissions of the
    // file it replaces or those of a new file.
    const QFileDevice::Permissions permissions = target.exists() ? target.permissions()
                                                                 : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                       QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(temp.fileName(), permissions);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), error);
    if (error)
        throw TQmError(WriteErrorText(fileName));
    temp.setAutoRemove(false);
    ReportProgress(2 * count, 2 * count);
}
