#include "reports/TReportExporter.h"

#include "reports/TPdfTextRepair.h"
#include "reports/TReportRenderer.h"
#include "reports/TValueFormat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <cmath>
#include <xlsxwriter.h>

namespace {

constexpr int kPdfResolution = 1200;

QString WriteError(const QString& path, const QString& why)
{
    return QStringLiteral("无法写入文件 %1: %2").arg(path, why);
}

// A worksheet name: at most 31 characters, none of []:*?/\.
QString SheetName(const QString& title)
{
    QString name = title;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.remove(c);
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("报表") : name;
}

// A cell's text as printed, without the breaks of its box.
QVariant CellValue(const TReportPrimitive& p)
{
    if (TValueFormat::IsNumberType(p.Value))
        return p.Value;
    return p.Unbroken.isEmpty() ? p.Text : p.Unbroken;
}

// True when the texts stand on two or more lines of two or more texts each: a record laid
// out as captions and values (a card) rather than a table row or a title.
bool IsRecordLayout(const QList<const TReportPrimitive*>& texts)
{
    QList<double> tops;
    QList<int> counts;
    for (const TReportPrimitive* p : texts) {
        int line = 0;
        while (line < tops.size() && std::abs(tops[line] - p->Rect.top()) > 0.5)
            ++line;
        if (line == tops.size()) {
            tops.append(p->Rect.top());
            counts.append(0);
        }
        ++counts[line];
    }
    return std::count_if(counts.begin(), counts.end(), [](int n) { return n >= 2; }) >= 2;
}

// A record's texts as rows of caption and value: the texts line by line, top to bottom,
// taken two by two from the left.
void AppendRecordRows(QList<const TReportPrimitive*> texts, QList<QList<QVariant>>& rows)
{
    std::stable_sort(texts.begin(), texts.end(), [](const TReportPrimitive* a, const TReportPrimitive* b) {
        return a->Rect.top() < b->Rect.top() - 0.5 ||
               (std::abs(a->Rect.top() - b->Rect.top()) <= 0.5 && a->Rect.left() < b->Rect.left());
    });
    for (int i = 0; i < texts.size();) {
        int end = i + 1;
        while (end < texts.size() && std::abs(texts[end]->Rect.top() - texts[i]->Rect.top()) <= 0.5)
            ++end;
        for (int k = i; k < end; k += 2) {
            QList<QVariant> row{CellValue(*texts[k])};
            if (k + 1 < end)
                row.append(CellValue(*texts[k + 1]));
            rows.append(row);
        }
        i = end;
    }
}

// The texts one printing of a band holds, each under the data column it overlaps most: the
// first printing of the band, or the last; empty when the band never printed. Header
// captions stay texts; other cells hold numbers where a number printed.
QList<QVariant> BandRow(const TReportDocument& doc, TReportBand::Kind band, bool last)
{
    const QList<TReportDocument::Column>& columns = doc.DataColumns;
    for (int k = 0; k < doc.Pages.size(); ++k) {
        const TReportPage& page = doc.Pages[last ? doc.Pages.size() - 1 - k : k];
        QList<QVariant> row(columns.size());
        bool any = false;
        for (const TReportPrimitive& p : page.Primitives) {
            if (p.Band != band || p.PrimitiveKind != TReportPrimitive::Kind::Text)
                continue;
            any = true;
            int best = -1;
            double bestOverlap = 0;
            for (int c = 0; c < columns.size(); ++c) {
                const double overlap =
                    std::min(p.Rect.right(), columns[c].right) - std::max(p.Rect.left(), columns[c].left);
                if (overlap > bestOverlap) {
                    bestOverlap = overlap;
                    best = c;
                }
            }
            // A line wider than its column (共 12 条记录) starts where it is printed.
            for (int c = 0; c < columns.size() && band != TReportBand::Kind::ColumnHeader; ++c)
                if (p.Rect.left() + 0.5 >= columns[c].left && p.Rect.left() + 0.5 < columns[c].right &&
                    p.Rect.width() > columns[c].right - columns[c].left)
                    best = c;
            if (best < 0 || p.Text.isEmpty())
                continue;
            const QString before = row[best].toString();
            if (before.isEmpty())
                row[best] = band == TReportBand::Kind::ColumnHeader ? QVariant(p.Text) : CellValue(p);
            else
                row[best] = before + QLatin1Char(' ') + p.Text;
        }
        if (any)
            return row;
    }
    return {};
}

} // namespace

QPageLayout TReportExporter::PageLayoutFor(const QSizeF& size)
{
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool TReportExporter::PaintPages(const TReportDocument& doc, QPagedPaintDevice& device, int first, int last,
                                 QString* error)
{
    first = std::max(first, 0);
    last = std::min(last, doc.PageCount() - 1);
    if (first > last) {
        if (error)
            *error = QStringLiteral("报表没有可以输出的页");
        return false;
    }
    device.setPageLayout(PageLayoutFor(doc.Pages[first].Size));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("无法开始输出");
        return false;
    }
    const double unitsPerMm = device.logicalDpiX() / 25.4;
    TReportRenderer renderer(painter, unitsPerMm);
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            device.setPageLayout(PageLayoutFor(doc.Pages[i].Size));
            if (!device.newPage()) {
                if (error)
                    *error = QStringLiteral("无法开始新的一页");
                return false;
            }
        }
        renderer.DrawPage(doc.Pages[i]);
    }
    return painter.end();
}

bool TReportExporter::WritePdf(const TReportDocument& doc, QIODevice& out, QString* error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setTitle(doc.Title);
        if (!PaintPages(doc, writer, 0, doc.PageCount() - 1, error))
            return false;
    }
    QSet<QString> families;
    for (const TReportPage& page : doc.Pages)
        for (const TReportPrimitive& p : page.Primitives)
            if (p.PrimitiveKind == TReportPrimitive::Kind::Text)
                families.insert(p.Font.Family);
    const QByteArray pdf = TPdfTextRepair::Repair(buffer.data(), TPdfTextRepair::Replacements(families.values()));
    if (out.write(pdf) != pdf.size()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}

bool TReportExporter::ExportPdf(const TReportDocument& doc, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = WriteError(path, file.errorString());
        return false;
    }
    QString why;
    if (!WritePdf(doc, file, &why) || !file.commit()) {
        if (error)
            *error = WriteError(path, why.isEmpty() ? file.errorString() : why);
        return false;
    }
    return true;
}

bool TReportExporter::ExportImages(const TReportDocument& doc, const QString& path, const char* format, double dpi,
                                   QStringList* written, QString* error)
{
    dpi = std::clamp(dpi, 30.0, 1200.0);
    const QFileInfo info(path);
    for (int i = 0; i < doc.PageCount(); ++i) {
        QString file = path;
        if (doc.PageCount() > 1) {
            const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
            file = info.dir().filePath(QStringLiteral("%1_%2%3").arg(info.completeBaseName()).arg(i + 1).arg(suffix));
        }
        const QImage image = TReportRenderer::PageImage(doc.Pages[i], dpi);
        // Quality is JPEG's; PNG keeps its default compression (a quality would lower it).
        const bool jpeg = QByteArray(format).compare("JPG", Qt::CaseInsensitive) == 0 ||
                          QByteArray(format).compare("JPEG", Qt::CaseInsensitive) == 0;
        if (!image.save(file, format, jpeg ? 90 : -1)) {
            if (error)
                *error = WriteError(file, QStringLiteral("图片无法保存"));
            return false;
        }
        if (written)
            written->append(file);
    }
    return true;
}

QList<QList<QVariant>> TReportExporter::TableRows(const TReportDocument& doc, bool* hasHeader)
{
    if (hasHeader)
        *hasHeader = false;
    QList<QList<QVariant>> rows;
    const QList<TReportDocument::Column>& columns = doc.DataColumns;
    if (columns.isEmpty())
        return rows;
    // A card: every record as caption/value rows (with the report title's card when the
    // records are its attachments).
    QList<QPair<std::pair<int, int>, QList<const TReportPrimitive*>>> records; // (band, row) and its texts
    for (const TReportPage& page : doc.Pages)
        for (const TReportPrimitive& p : page.Primitives) {
            if (p.PrimitiveKind != TReportPrimitive::Kind::Text || p.Text.isEmpty() ||
                (p.Band != TReportBand::Kind::MasterData && p.Band != TReportBand::Kind::ReportTitle))
                continue;
            const std::pair<int, int> key{int(p.Band), p.Row};
            if (records.isEmpty() || records.last().first != key)
                records.append({key, {}});
            records.last().second.append(&p);
        }
    bool titleCard = false;
    bool masterCard = false;
    for (const auto& record : records) {
        const bool card = IsRecordLayout(record.second);
        if (record.first.first == int(TReportBand::Kind::ReportTitle))
            titleCard = titleCard || card;
        else
            masterCard = masterCard || card;
    }
    if (titleCard || masterCard) {
        for (const auto& record : records)
            if (record.first.first == int(TReportBand::Kind::MasterData) || titleCard)
                AppendRecordRows(record.second, rows);
        return rows;
    }

    QHash<int, int> columnOfObject;
    for (int c = 0; c < columns.size(); ++c)
        columnOfObject.insert(columns[c].object, c);

    // The header: the first column header printed (it repeats on every page).
    if (const QList<QVariant> header = BandRow(doc, TReportBand::Kind::ColumnHeader, false); !header.isEmpty()) {
        rows.append(header);
        if (hasHeader)
            *hasHeader = true;
    }
    QHash<int, int> rowOfData;
    for (const TReportPage& page : doc.Pages)
        for (const TReportPrimitive& p : page.Primitives) {
            if (p.Band != TReportBand::Kind::MasterData || p.PrimitiveKind != TReportPrimitive::Kind::Text)
                continue;
            const auto column = columnOfObject.constFind(p.Object);
            if (column == columnOfObject.constEnd())
                continue;
            auto row = rowOfData.find(p.Row);
            if (row == rowOfData.end()) {
                row = rowOfData.insert(p.Row, int(rows.size()));
                rows.append(QList<QVariant>(columns.size()));
            }
            rows[*row][*column] = CellValue(p);
        }
    return rows;
}

bool TReportExporter::ExportXlsx(const TReportDocument& doc, const QString& path, QString* error)
{
    bool hasHeader = false;
    QList<QList<QVariant>> rows = TableRows(doc, &hasHeader);
    // A table carries the report's title above it and its total line (合计) below it, as the
    // print does; a card is caption and value rows only.
    int boldRows = hasHeader ? 1 : 0;
    bool titled = false;
    bool totalled = false;
    if (hasHeader) {
        if (const QList<QVariant> total = BandRow(doc, TReportBand::Kind::ReportSummary, true);
            std::any_of(total.cbegin(), total.cend(), [](const QVariant& v) { return !v.toString().isEmpty(); })) {
            rows.append(total);
            totalled = true;
        }
        if (!doc.Title.isEmpty()) {
            rows.prepend(QList<QVariant>{doc.Title});
            titled = true;
            ++boldRows;
        }
    }
    if (!QFileInfo(path).absoluteDir().exists()) {
        if (error)
            *error = WriteError(path, QStringLiteral("文件夹不存在"));
        return false;
    }
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) {
        if (error)
            *error = WriteError(path, QStringLiteral("无法创建工作簿"));
        return false;
    }
    const QByteArray sheetName = SheetName(doc.Title).toUtf8();
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheetName.constData());
    if (!sheet)
        sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    for (int c = 0; c < doc.DataColumns.size(); ++c) {
        // A column of the sheet is about 1.9 mm per character of its width.
        const double chars = (doc.DataColumns[c].right - doc.DataColumns[c].left) / 1.9;
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::clamp(chars, 4.0, 80.0), nullptr);
    }
    if (titled && doc.DataColumns.size() > 1)
        worksheet_merge_range(sheet, 0, 0, 0, lxw_col_t(doc.DataColumns.size() - 1), "", bold);
    for (int r = 0; r < rows.size(); ++r) {
        lxw_format* format = r < boldRows || (totalled && r == rows.size() - 1) ? bold : nullptr;
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant& v = rows[r][c];
            if (TValueFormat::IsNumberType(v)) {
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), v.toDouble(), format);
            } else if (!v.toString().isEmpty()) {
                const QByteArray text = v.toString().toUtf8();
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), text.constData(), format);
            }
        }
    }
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = WriteError(path, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}
