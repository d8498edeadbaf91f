#include "exchange/TDataExporter.h"

#include "data/TDataSet.h"
#include "data/TQmError.h"
#include "data/TextUtils.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <algorithm>
#include <chrono>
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

// Writes bytes to a save file in large pieces.
class TBufferedOut
{
public:
    explicit TBufferedOut(QSaveFile& file) : m_file(file) { m_buffer.reserve(kFlushBytes + 4096); }
    void Append(const QString& text)
    {
        m_buffer += ToGbk(text);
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

QString TDataExporter::CellText(int row, int field) const
{
    return m_dataSet.Field(field)->DisplayText(m_dataSet.Value(row, field));
}

void TDataExporter::ReportProgress(int steps, int position) const
{
    if (OnProgress)
        OnProgress(steps, position);
}

QString TDataExporter::EscapeHtml(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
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
// holds the separator, a quote or a line break, so every record reads back whole.
void TDataExporter::WriteSeparated(const QString& fileName, QChar separator, bool separatorAfterLast)
{
    const QList<int> fields = Fields();
    const int count = m_dataSet.RecordCount();
    QSaveFile file(fileName);
    OpenSaveFile(file);
    TBufferedOut out(file);

    QString line;
    auto endLine = [&] {
        if (!separatorAfterLast && !line.isEmpty())
            line.chop(1);
        line += kCrLf;
        out.Append(line);
        line.clear();
    };
    for (const QString& title : Titles())
        line += QuoteField(title, separator) + separator;
    endLine();

    ReportProgress(count, 0);
    for (int row = 0; row < count; ++row) {
        for (int f : fields) {
            line += QuoteField(CellText(row, f), separator);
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
    TBufferedOut out(file);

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
                                  "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">\r\n"
                                  "<title></title>\r\n</head>\r\n<body>\r\n<table>\r\n<tr>\r\n");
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

// Every cell, the empty columns below the rows included, carries the text number format
// ("@"), so the spreadsheet keeps codes such as 007 as written. The workbook is built in
// constant-memory mode: each row goes to a temporary file as soon as the next begins and
// strings are written in place instead of into a shared table. For 100,000 rows of 20
// columns that needs about a fifth of the memory of the default mode at the same speed.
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

        const QStringList titles = Titles();
        for (lxw_col_t c = 0; c < lxw_col_t(fields.size()); ++c) {
            const double width = std::clamp(double(ToGbk(titles[c]).size()) + 2, 8.43, 40.0);
            worksheet_set_column(sheet, c, c, width, textFormat);
            worksheet_write_string(sheet, 0, c, CellUtf8(titles[c]).constData(), titleFormat);
        }
        worksheet_freeze_panes(sheet, 1, 0);

        // A step per row written and as many again for the compression at the close.
        const int steps = 2 * count;
        QElapsedTimer timer;
        timer.start();
        ReportProgress(steps, 0);
        for (int row = 0; row < count; ++row) {
            for (lxw_col_t c = 0; c < lxw_col_t(fields.size()); ++c) {
                const QString value = CellText(row, fields[c]);
                if (!value.isEmpty())
                    worksheet_write_string(sheet, lxw_row_t(row + 1), c, CellUtf8(value).constData(), textFormat);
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
