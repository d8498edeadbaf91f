#pragma once

#include "reports/TReportDocument.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;
class QPagedPaintDevice;

// Output of a laid-out report: pages onto a paged device (a printer or a PDF writer), PDF
// files, one picture per page, and the master data as a spreadsheet table.
class TReportExporter
{
public:
    // A sheet of that size in millimetres without margins, landscape when wider than high.
    static QPageLayout PageLayoutFor(const QSizeF& pageSize);
    // Paints pages first..last (0-based, inclusive) onto a paged device, one sheet each.
    // A printer must print the full page (QPrinter::setFullPage(true)), so that the
    // painter's origin is the paper's corner.
    static bool PaintPages(const TReportDocument& doc, QPagedPaintDevice& device, int first, int last, QString* error);

    // Every page into a PDF with the fonts embedded and text that copies as printed.
    static bool WritePdf(const TReportDocument& doc, QIODevice& out, QString* error);
    static bool ExportPdf(const TReportDocument& doc, const QString& path, QString* error);

    // One picture per page, format "PNG" or "JPG". A single page is written to `path`; more
    // pages to path's base name followed by "_1", "_2", ... and its suffix.
    static bool ExportImages(const TReportDocument& doc, const QString& path, const char* format, double dpi,
                             QStringList* written, QString* error);

    // The rows of the master data band as a table: the column header's texts first (when the
    // template has one), then one row per data row with one cell per text object, left to
    // right. Cells hold the printed text, or the number itself where one field or total
    // printed a number.
    static QList<QList<QVariant>> TableRows(const TReportDocument& doc, bool* hasHeader = nullptr);
    static bool ExportXlsx(const TReportDocument& doc, const QString& path, QString* error);
};
