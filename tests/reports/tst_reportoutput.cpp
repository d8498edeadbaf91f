/*
 * Exports prepared reports to PDF, page images and xlsx workbooks, then reads the files back to
 * check that what was printed arrived. PDFs are read with pdftotext, pdffonts and pdfinfo,
 * workbooks with unzip and a Python script, and images by scanning their pixels. FillStaff and
 * StaffList build a staff list from the default list template with a fixed company and clock, so
 * texts and totals are predictable. Run returns an empty string when a tool cannot start, so the
 * checks that follow fail instead of passing on nothing. All output goes to a temporary directory
 * owned by the test object.
 */
#include "reports/TDefaultTemplates.h"
#include "reports/TReport.h"
#include "reports/TReportExporter.h"
#include "reports/TReportRenderer.h"
#include "support/TMemoryTable.h"
#include "support/TemplateContents.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names whose characters CJK fonts share with radicals, so that a careless PDF would
// extract them as radicals.
const QStringList kNames{QStringLiteral("王一"),   QStringLiteral("李大门"), QStringLiteral("张长青"),
                         QStringLiteral("赵月生"), QStringLiteral("马子龙"), QStringLiteral("黄见车"),
                         QStringLiteral("Smith")};

// Waits with no time limit for the program to end and returns only its standard output, decoded as
// UTF-8; standard error and the exit code are ignored.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // When the program cannot start, a warning names the install script, and the empty result
    // makes the caller's checks fail.
    if (!process.waitForStarted()) {
        qWarning("%s is missing: run scripts/install-deps.sh", qPrintable(program));
        return QString();
    }
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first seven rows use the names as they stand; later rows append the row index, so row 13 is
// Smith13 and row 59 is the fourth name plus 59. Row i earns 1000.25 * (i + 1) and joins i days
// after the base date. The third Field argument is the caption that the exports print as the
// column header.
void FillStaff(TMemoryTable& table, int rows)
{
    table.Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20)
        .Field(TFieldKind::WideString, QStringLiteral("Dept"), QStringLiteral("部门"), 30)
        .Field(TFieldKind::Float, QStringLiteral("Salary"), QStringLiteral("工资"))
        .Field(TFieldKind::Date, QStringLiteral("JoinDate"), QStringLiteral("入职日期"));
    for (int i = 0; i < rows; ++i)
        table.Row({kNames[i % kNames.size()] + (i < kNames.size() ? QString() : QString::number(i)),
                   QStringLiteral("人力资源部"), 1000.25 * (i + 1), QDate(2020, 1, 1).addDays(i)});
}

// Builds the default list template for the table's fields under the given title; a non-empty
// summary replaces the content of the summary band's first object. SetNow fixes the clock, so the
// PDF test can look for one exact print date.
TReportDocument StaffList(const TMemoryTable& staff, const QString& summary = QString())
{
    TReport report;
    report.SetTemplate(TDefaultTemplates::ListTemplate(*staff.Ptr(), QStringLiteral("员工名册"), false));
    if (!summary.isEmpty())
        report.Template().FindBand(TReportBand::Kind::ReportSummary)->Objects[0].Content = summary;
    report.AddDataSets({staff.Ptr()});
    report.SetVariable(QStringLiteral("u_Company"), QStringLiteral("东方人力有限公司"));
    report.Data().SetNow(QDateTime(QDate(2024, 5, 6), QTime(9, 0)));
    return report.Prepare();
}

// The cells of a workbook's first sheet, read back with Python's zipfile: one line per
// row, cells separated by tabs, line breaks inside a cell written as "\\n".
QStringList SheetCells(const QString& xlsx)
{
    // Resolves shared-string cells (t='s') through xl/sharedStrings.xml, joining all text runs of
    // an entry, and prints other cells' values as written; a cell without a value prints as empty.
    static const QString script = QStringLiteral(R"(
import re, sys, zipfile, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
strings = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        strings.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
for row in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):
    cells = []
    for c in row.findall('m:c', ns):
        v = c.find('m:v', ns)
        text = '' if v is None else (strings[int(v.text)] if c.get('t') == 's' else v.text)
        cells.append(text.replace('\n', '\\n'))
    sys.stdout.buffer.write(('\t'.join(cells) + '\n').encode('utf-8'))
)");
    // SkipEmptyParts drops blank lines, so a row whose output is empty does not count toward the
    // row totals checked below.
    return Run(QStringLiteral("python3"), {QStringLiteral("-c"), script, xlsx})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The bounding box of everything that is not white.
QRect Ink(const QImage& image)
{
    // A pixel counts as ink when its gray level is below 200. Uniting one-pixel rects grows the
    // box, and an image with no ink leaves the QRect empty and invalid.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 200)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

} // namespace

// Each slot exports into m_dir, a temporary directory removed with the test object; every output
// file name differs, so one slot's files never overwrite another's.
class TestReportOutput : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // The PDF carries its fonts, and its text extracts as the characters printed: names,
    // totals, page numbers, Chinese included.
    void pdfTextIsWhatWasPrinted()
    {
        TMemoryTable staff;
        FillStaff(staff, 80);
        const TReportDocument doc = StaffList(staff, QStringLiteral("共 [COUNT()] 人 工资合计 [SUM(d0.Salary)]"));
        QCOMPARE(doc.PageCount(), 2);
        const QString pdf = m_dir.filePath(QStringLiteral("名册.pdf"));
        QString error;
        QVERIFY2(TReportExporter::ExportPdf(doc, pdf, &error), qPrintable(error));

        // In drawing order: the default order joins Chinese words without the spaces between them.
        const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                               QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(!text.isEmpty());
        // Each name must be followed by a space, which shows it was extracted whole from its own
        // cell and not run into the next text.
        for (int i = 0; i < staff.Set().RecordCount(); ++i) {
            const QString name = staff.Set().Value(i, 0).toString();
            QVERIFY2(text.contains(name + QLatin1Char(' ')), qPrintable(name));
        }
        QVERIFY(text.contains(QStringLiteral("员工名册")));
        QVERIFY(text.contains(QStringLiteral("东方人力有限公司")));
        QVERIFY(text.contains(QStringLiteral("打印日期：2024-05-06")));
        QVERIFY(text.contains(QStringLiteral("第 1 页 共 2 页")));
        QVERIFY(text.contains(QStringLiteral("第 2 页 共 2 页")));
        QVERIFY(text.contains(QStringLiteral("80020")));                     // the last row's salary
        QVERIFY(text.contains(QStringLiteral("共 80 人 工资合计 3240810"))); // 1000.25 * (1 + ... + 80)
        // U+2E80 to U+2FDF covers the CJK radical blocks; any such character, or a tab, fails the
        // check.
        static const QRegularExpression radicals(QStringLiteral("[\\x{2E80}-\\x{2FDF}\\t]"));
        QVERIFY2(!text.contains(radicals), qPrintable(text.left(400)));

        const QString fonts = Run(QStringLiteral("pdffonts"), {pdf});
        // pdffonts prints two header lines before one line per font, and mid(2) skips them.
        const QStringList rows = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
        QVERIFY(!rows.isEmpty());
        for (const QString& row : rows)
            QVERIFY2(row.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+(yes|no)\\s+\\d+"))),
                     qPrintable(row)); // embedded
    }

    // Text sits in the PDF where the layout put it, at the size it was measured at.
    void pdfMatchesTheLayout()
    {
        TMemoryTable staff;
        FillStaff(staff, 3);
        const TReportDocument doc = StaffList(staff);
        const QString pdf = m_dir.filePath(QStringLiteral("layout.pdf"));
        QVERIFY(TReportExporter::ExportPdf(doc, pdf, nullptr));
        const QString boxes = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        constexpr double kPointsPerMm = 72 / 25.4;
        int checked = 0;
        for (const TReportPrimitive& p : doc.Pages[0].Primitives) {
            // Only single-line texts of data rows without spaces are checked, because pdftotext
            // -bbox reports one word per space-separated run.
            if (p.Row < 0 || p.Lines.size() != 1 || p.Text.contains(QLatin1Char(' ')))
                continue;
            const QRegularExpression word(
                QStringLiteral("xMin=\"([\\d.]+)\" yMin=\"[\\d.]+\" xMax=\"([\\d.]+)\" yMax=\"[\\d.]+\">%1</word>")
                    .arg(QRegularExpression::escape(p.Text)));
            const QRegularExpressionMatch m = word.match(boxes);
            QVERIFY2(m.hasMatch(), qPrintable(p.Text));
            // Layout positions are millimetres from the page's left edge; 72 / 25.4, about 2.835,
            // converts them to PDF points.
            const double left = (p.Rect.left() + p.Lines[0].x) * kPointsPerMm;
            const double width = p.Lines[0].width * kPointsPerMm;
            // The left edge may be off by 0.3 pt, and the width by 2 % plus 0.3 pt.
            QVERIFY2(qAbs(m.captured(1).toDouble() - left) < 0.3, qPrintable(p.Text));
            QVERIFY2(qAbs(m.captured(2).toDouble() - m.captured(1).toDouble() - width) < width * 0.02 + 0.3,
                     qPrintable(p.Text));
            ++checked;
        }
        QCOMPARE(checked, 3 * 4); // every cell of the three rows
    }

    // Pictures of a page at two resolutions show the same drawing at two scales.
    void imagesScaleWithTheirResolution()
    {
        TMemoryTable staff;
        FillStaff(staff, 5);
        const TReportDocument doc = StaffList(staff);
        const QImage low = TReportRenderer::PageImage(doc.Pages[0], 100);
        const QImage high = TReportRenderer::PageImage(doc.Pages[0], 200);
        // A4 is 210 by 297 mm: at 100 dpi that is 826.8 by 1169.3 pixels, rounded to 827 by 1169,
        // and at 200 dpi 1653.5 by 2338.6, rounded to 1654 by 2339.
        QCOMPARE(low.size(), QSize(827, 1169));
        QCOMPARE(high.size(), QSize(1654, 2339));
        const QRect a = Ink(low);
        const QRect b = Ink(high);
        QVERIFY(a.isValid());
        // Doubling the resolution must double the ink box, within 2 pixels at its top left and 3
        // at its bottom right, to allow for rounding and antialiasing.
        QVERIFY2(qAbs(b.left() - 2 * a.left()) <= 2 && qAbs(b.top() - 2 * a.top()) <= 2 &&
                     qAbs(b.right() - 2 * a.right()) <= 3 && qAbs(b.bottom() - 2 * a.bottom()) <= 3,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 / %5,%6 %7x%8")
                                .arg(a.x())
                                .arg(a.y())
                                .arg(a.width())
                                .arg(a.height())
                                .arg(b.x())
                                .arg(b.y())
                                .arg(b.width())
                                .arg(b.height())));
    }

    // Devices round font sizes to whole pixels; text must still end where its line was laid
    // out to end, or it would run out of its box on a small preview.
    void textEndsWhereItsLineEnds_data()
    {
        QTest::addColumn<double>("dpi");
        for (double dpi : {72.0, 96.0, 110.0, 150.0, 300.0})
            QTest::newRow(qPrintable(QString::number(dpi))) << dpi;
    }
    void textEndsWhereItsLineEnds()
    {
        // The line's end in millimetres times dpi / 25.4 gives its end in device pixels; at 96 dpi
        // a line ending at 160 mm ends at pixel 604.7.
        QFETCH(double, dpi);
        TReportTemplate t;
        TReportObject o;
        o.Content = QStringLiteral("先后负责招聘培训薪酬工作二零二零年起任人事部主管又负责档案管理和合同管理多年");
        o.Geometry = QRectF(0, 0, 150, 8);
        o.Font.Size = 10.5;
        t.AddBand(TReportBand::Kind::ReportTitle, 8).Objects << o;
        TReport report;
        report.SetTemplate(t);
        const TReportDocument doc = report.Prepare();
        const TReportPrimitive& text = doc.Pages[0].Primitives[0];
        // The 150 mm box holds the whole sentence on one line, so there is a single end to
        // compare.
        QCOMPARE(text.Lines.size(), 1);
        const double right = (text.Rect.left() + text.Lines[0].x + text.Lines[0].width) * dpi / 25.4;
        const QRect ink = Ink(TReportRenderer::PageImage(doc.Pages[0], dpi));
        // Ink may end at most one pixel past the line's end and at most half a millimetre plus one
        // pixel before it; at 72 dpi half a millimetre is about 1.4 pixels.
        QVERIFY2(ink.right() <= right + 1 && ink.right() >= right - 0.5 * dpi / 25.4 - 1,
                 qPrintable(QStringLiteral("%1 / %2").arg(ink.right()).arg(right)));
    }

    void imagesPerPage_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("png") << QByteArray("PNG") << QStringLiteral("png");
        QTest::newRow("jpeg") << QByteArray("JPG") << QStringLiteral("jpg");
    }
    void imagesPerPage()
    {
        QFETCH(QByteArray, format);
        QFETCH(QString, suffix);
        TMemoryTable staff;
        FillStaff(staff, 80);
        const TReportDocument doc = StaffList(staff);
        QStringList written;
        QString error;
        // One file per page, with _1, _2 inserted before the suffix of the given name; the paths
        // come back in written.
        QVERIFY2(TReportExporter::ExportImages(doc, m_dir.filePath(QStringLiteral("页.") + suffix), format.constData(),
                                               72, &written, &error),
                 qPrintable(error));
        QCOMPARE(written, (QStringList{m_dir.filePath(QStringLiteral("页_1.") + suffix),
                                       m_dir.filePath(QStringLiteral("页_2.") + suffix)}));
        for (const QString& file : written)
            QCOMPARE(QImage(file).size(), QSize(595, 842));
    }

    // A page range onto a paged device, as the print dialog asks for it.
    void pageRangeOntoAPagedDevice()
    {
        TMemoryTable staff;
        FillStaff(staff, 200);
        const TReportDocument doc = StaffList(staff);
        // 200 rows take four pages.
        QCOMPARE(doc.PageCount(), 4);
        const QString pdf = m_dir.filePath(QStringLiteral("range.pdf"));
        {
            // The writer's scope closes the PDF before pdfinfo reads it.
            QPdfWriter writer(pdf);
            // First and last page are zero-based and inclusive: 1 and 2 select the second and
            // third pages, so the file has two.
            QVERIFY(TReportExporter::PaintPages(doc, writer, 1, 2, nullptr));
        }
        QVERIFY(Run(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
        const QString text = Run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        for (int p = 0; p < doc.PageCount(); ++p) {
            // Numbered names are unique per row. The match needs whitespace or a line edge on both
            // sides, because Smith13 would otherwise also match inside Smith132.
            const QStringList names = doc.PageTexts(p).filter(QRegularExpression(QStringLiteral("^Smith\\d+$")));
            QVERIFY(!names.isEmpty());
            for (const QString& name : names)
                QVERIFY2(text.contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(name))) ==
                             (p == 1 || p == 2),
                         qPrintable(name));
        }
        // A range beyond the four pages is refused.
        QVERIFY(!TReportExporter::PaintPages(doc, *std::make_unique<QPdfWriter>(pdf), 7, 9, nullptr));
    }

    // The master data as a table: captions, then one row per record, numbers as numbers; the
    // workbook has the title above and the total line below.
    void tableOfTheMasterData()
    {
        TMemoryTable staff;
        FillStaff(staff, 60);
        const TReportDocument doc = StaffList(staff, QStringLiteral("共 [COUNT()] 人"));
        bool hasHeader = false;
        const QList<QList<QVariant>> rows = TReportExporter::TableRows(doc, &hasHeader);
        QVERIFY(hasHeader);
        QCOMPARE(rows.size(), 61); // the header printed on every page counts once
        QCOMPARE(rows[0], (QList<QVariant>{QStringLiteral("姓名"), QStringLiteral("部门"), QStringLiteral("工资"),
                                           QStringLiteral("入职日期")}));
        // rows[2] is record 1: the second name, the salary 1000.25 * 2 = 2000.5 kept as a number,
        // and the join date as text.
        QCOMPARE(rows[2], (QList<QVariant>{QStringLiteral("李大门"), QStringLiteral("人力资源部"), 2000.5,
                                           QStringLiteral("2020-01-02")}));
        // rows[60] is record 59, whose name is kNames[59 % 7] = kNames[3] with 59 appended.
        QCOMPARE(rows[60][0], QVariant(QStringLiteral("赵月生59")));

        const QString xlsx = m_dir.filePath(QStringLiteral("名册.xlsx"));
        QString error;
        QVERIFY2(TReportExporter::ExportXlsx(doc, xlsx, &error), qPrintable(error));
        const QString strings =
            Run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")});
        for (const QString& name : kNames)
            QVERIFY2(strings.contains(name), qPrintable(name));
        QVERIFY(strings.contains(QStringLiteral("入职日期")));
        const QString sheet =
            Run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")});
        // Row 1 holds the title and row 2 the captions, so record 1 lands in row 4, with its
        // salary stored as a number in column C; the style attribute may or may not be written.
        QVERIFY(sheet.contains(QStringLiteral("<c r=\"C4\" s=\"0\"><v>2000.5</v></c>")) ||
                sheet.contains(QStringLiteral("<c r=\"C4\"><v>2000.5</v></c>")));
        const QStringList cells = SheetCells(xlsx);
        // 63 rows: title, captions, 60 records and the summary line.
        QCOMPARE(cells.size(), 63);
        QVERIFY2(cells.first().startsWith(QStringLiteral("员工名册")), qPrintable(cells.first()));
        QVERIFY2(cells.last().startsWith(QStringLiteral("共 60 人")), qPrintable(cells.last()));
        const QString book =
            Run(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/workbook.xml")});
        // The sheet is named after the report's title.
        QVERIFY(book.contains(QStringLiteral("name=\"员工名册\"")));

        // A path in a directory that does not exist makes the export fail, and the error names the
        // path.
        QVERIFY(!TReportExporter::ExportXlsx(doc, m_dir.filePath(QStringLiteral("没有/目录.xlsx")), &error));
        QVERIFY(error.contains(QStringLiteral("没有/目录.xlsx")));
    }

    // A value the layout broke into lines is still one cell holding the value.
    void workbookCellsHoldWholeValues()
    {
        TMemoryTable staff;
        staff.Field(TFieldKind::WideString, QStringLiteral("Code"), QStringLiteral("档案号"), 10)
            .Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20)
            .Row({QStringLiteral("000001"), QStringLiteral("王一")});
        TReport report;
        report.SetTemplate(TDefaultTemplates::ListTemplate(*staff.Ptr(), QStringLiteral("名册"), false));
        // A designer narrowed the code's column and let it wrap.
        TReportObject& code = report.Template().FindBand(TReportBand::Kind::MasterData)->Objects[0];
        code.Geometry.setWidth(6);
        code.WordWrap = true;
        code.CanGrow = true;
        report.AddDataSets({staff.Ptr()});
        const TReportDocument doc = report.Prepare();
        // PageTexts keeps the layout's line breaks as '\n', so only the wrapped code contains one.
        const QStringList broken = doc.PageTexts(0).filter(QStringLiteral("\n"));
        QCOMPARE(broken.size(), 1); // the code, printed on more than one line
        QCOMPARE(QString(broken[0]).remove(QLatin1Char('\n')), QStringLiteral("000001"));
        const QString xlsx = m_dir.filePath(QStringLiteral("折行.xlsx"));
        QString error;
        QVERIFY2(TReportExporter::ExportXlsx(doc, xlsx, &error), qPrintable(error));
        // The title row carries an empty second cell, the code is whole again in its cell, and the
        // last line is the template's own summary.
        QCOMPARE(SheetCells(xlsx), (QStringList{QStringLiteral("名册\t"), QStringLiteral("档案号\t姓名"),
                                                QStringLiteral("000001\t王一"), QStringLiteral("共 1 条记录")}));
    }

    // A card exports as rows of caption and value.
    void cardExportsAsCaptionAndValueRows()
    {
        TMemoryTable person;
        person.Field(TFieldKind::WideString, QStringLiteral("Code"), QStringLiteral("档案号"), 10)
            .Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20)
            .Field(TFieldKind::Float, QStringLiteral("Salary"), QStringLiteral("工资"))
            .Field(TFieldKind::Memo, QStringLiteral("Resume"), QStringLiteral("简历"))
            .Row({QStringLiteral("000001"), QStringLiteral("王一"), 3000.5,
                  QStringLiteral("一九九零年生。二零一二年大学毕业后入职人事部，先后负责招聘、培训、薪酬工作，"
                                 "二零二零年起任人事部主管。")});
        // The card template lays one record out as caption and value pairs; the export writes one
        // row per pair, with the long resume in a single cell.
        const TReportDocument doc =
            PreparedReport(TDefaultTemplates::CardTemplate(*person.Ptr(), QStringLiteral("员工档案")), {person.Ptr()});
        QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
        const QString xlsx = m_dir.filePath(QStringLiteral("卡片.xlsx"));
        QString error;
        QVERIFY2(TReportExporter::ExportXlsx(doc, xlsx, &error), qPrintable(error));
        QCOMPARE(
            SheetCells(xlsx),
            (QStringList{QStringLiteral("档案号\t000001"), QStringLiteral("姓名\t王一"), QStringLiteral("工资\t3000.5"),
                         QStringLiteral("简历\t一九九零年生。二零一二年大学毕业后入职人事部，先后负责招聘、培训、"
                                        "薪酬工作，二零二零年起任人事部主管。")}));
    }
};

QTEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
