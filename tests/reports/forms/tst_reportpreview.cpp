/*
 * Builds one multi-page list document from 120 generated staff rows before every test, then
 * exercises the preview window on it. The tests cover page navigation, zoom, export to PDF,
 * pictures and a spreadsheet, and printing a page range with copies. SetSaveFileChooser and
 * SetPrinterChooser replace the file and printer dialogs and are reset after each test. PDF output
 * is checked by running the external pdftotext and pdfinfo tools.
 */
#include "reports/TDefaultTemplates.h"
#include "reports/TReport.h"
#include "reports/forms/TReportPreviewFrm.h"
#include "support/TMemoryTable.h"
#include "support/TRecordingMessageHandler.h"
#include "support/forms/Widgets.h"
#include "ui/forms/TExportActions.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString PdfText(const QString& path, int first = 0, int last = 0)
{
    // -raw keeps text in content order. A first page above zero limits output to pages first
    // through last, and '-' sends the text to standard output, which is read after waiting up to
    // 60 seconds; a tool that fails to start gives an empty string.
    QStringList args{QStringLiteral("-raw")};
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l") << QString::number(last);
    args << path << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int PdfPages(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(60000);
    // Takes the count from pdfinfo's "Pages:" line, or returns -1 when no such line is printed.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

} // namespace

class TestReportPreview : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // 120 people in the generic list: several pages, the last one's name recognisable.
        m_rows = std::make_unique<TMemoryTable>();
        // Codes run A0001 to A0120, zero-padded to four digits, and only row 120 has the distinct
        // name 王末行, so finding that name shows the last page was written.
        m_rows->Field(TFieldKind::WideString, QStringLiteral("Code"), QStringLiteral("档案编号"), 10)
            .Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20)
            .Field(TFieldKind::WideString, QStringLiteral("Dept"), QStringLiteral("部门"), 30);
        for (int i = 1; i <= 120; ++i)
            m_rows->Row({QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')),
                         i == 120 ? QStringLiteral("王末行") : QStringLiteral("员工%1").arg(i),
                         QStringLiteral("人事部")});
        TReport report;
        report.SetTemplate(TDefaultTemplates::ListTemplate(m_rows->Set(), QStringLiteral("在职人员列表"), false));
        report.AddDataSets({m_rows->Ptr()});
        report.SetVariable(QStringLiteral("u_Company"), QStringLiteral("华东机械有限公司"));
        // At least three pages are needed for the first, prior, next and last checks and for
        // printing pages 2 to 3.
        m_doc = report.Prepare();
        QVERIFY(m_doc.PageCount() >= 3);
        // m_dir is created with the test object and shared by every test, each of which writes its
        // own file name into it.
        QVERIFY(m_dir.isValid());
    }
    void cleanup()
    {
        // Resets the hooks so that a chooser capturing this test's locals is not called by a later
        // test.
        SetSaveFileChooser({});
        SetPrinterChooser({});
    }

    void navigatesThePages()
    {
        TReportPreviewFrm preview(m_doc);
        preview.show();
        auto* status = preview.findChild<QLabel*>(QStringLiteral("StatusLabel1"));
        const int n = m_doc.PageCount();
        // The status text counts pages from 1 while CurrentPage counts from 0, so on the last page
        // CurrentPage is n - 1 and the page box shows n.
        QCOMPARE(status->text(), QStringLiteral("第 1 页 共 %1 页").arg(n));
        // Prior is disabled on the first page, and Next on the last.
        QVERIFY(!FindChild<QAction>(&preview, "PriorAction1")->isEnabled());
        FindChild<QAction>(&preview, "NextAction1")->trigger();
        QCOMPARE(status->text(), QStringLiteral("第 2 页 共 %1 页").arg(n));
        FindChild<QAction>(&preview, "LastAction1")->trigger();
        QCOMPARE(preview.CurrentPage(), n - 1);
        QVERIFY(!FindChild<QAction>(&preview, "NextAction1")->isEnabled());
        QCOMPARE(preview.findChild<QSpinBox*>(QStringLiteral("PageNoEdit1"))->value(), n);
        FindChild<QAction>(&preview, "PriorAction1")->trigger();
        QCOMPARE(preview.CurrentPage(), n - 2);
        FindChild<QAction>(&preview, "FirstAction1")->trigger();
        QCOMPARE(preview.CurrentPage(), 0);
        // Typing a page number goes there.
        auto* pageBox = preview.findChild<QSpinBox*>(QStringLiteral("PageNoEdit1"));
        // Setting the box to 3 moves to page index 2 and updates the status text.
        pageBox->setValue(3);
        QCOMPARE(preview.CurrentPage(), 2);
        QCOMPARE(status->text(), QStringLiteral("第 3 页 共 %1 页").arg(n));
    }

    void zoomScalesThePages()
    {
        TReportPreviewFrm preview(m_doc);
        preview.resize(800, 600);
        preview.show();
        auto* zoom = preview.findChild<QComboBox*>(QStringLiteral("ZoomBox1"));
        // Screen pixels per millimetre come from the logical DPI, for example 96 / 25.4 ≈ 3.78;
        // 200% must give twice that and 50% half of it.
        const double screen = preview.logicalDpiX() / 25.4;
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("200%")));
        // activated is emitted by hand because QComboBox emits it only for user choices, not for
        // setCurrentIndex.
        emit zoom->activated(zoom->currentIndex());
        QCOMPARE(preview.PixelsPerMm(), screen * 2);
        zoom->setCurrentIndex(zoom->findText(QStringLiteral("50%")));
        emit zoom->activated(zoom->currentIndex());
        QCOMPARE(preview.PixelsPerMm(), screen / 2);
        // Whole page: a page fits the view in both directions; fit width: only across.
        preview.SetZoom(TReportPreviewFrm::ZoomMode::WholePage);
        const QSizeF page = m_doc.Pages.first().Size;
        auto* pages = preview.findChild<QWidget*>(QStringLiteral("PreviewPages1"));
        // The visible area is the page widget's parent. Whole page must fit within its height,
        // while fit width fits only its width and leaves the page taller than the view.
        QVERIFY(page.height() * preview.PixelsPerMm() < pages->parentWidget()->height());
        preview.SetZoom(TReportPreviewFrm::ZoomMode::FitWidth);
        QVERIFY(page.width() * preview.PixelsPerMm() < pages->parentWidget()->width());
        QVERIFY(page.height() * preview.PixelsPerMm() > pages->parentWidget()->height());
        // The view paints: its picture, in the test's own folder.
        QVERIFY(preview.grab().save(m_dir.filePath(QStringLiteral("preview.png"))));
    }

    void exportsPdfWithNamesAndPageNumbers()
    {
        const QString path = m_dir.filePath(QStringLiteral("list.pdf"));
        QString filter;
        // The chooser returns the fixed path and records the filter it was offered, which must
        // include *.pdf.
        SetSaveFileChooser([&](QWidget*, const QString& f, const QString&, const QString&) {
            filter = f;
            return path;
        });
        TReportPreviewFrm preview(m_doc);
        FindChild<QAction>(&preview, "ExportPdfAction1")->trigger();
        QVERIFY(filter.contains(QStringLiteral("*.pdf")));
        const QString text = PdfText(path);
        QVERIFY2(text.contains(QStringLiteral("员工1")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("王末行")));
        // The footer of page 1 and of the last page, page n of n, must both appear, and the PDF's
        // page count must equal the document's.
        QVERIFY(text.contains(QStringLiteral("第 1 页 共 %1 页").arg(m_doc.PageCount())));
        QVERIFY(text.contains(QStringLiteral("第 %1 页 共 %1 页").arg(m_doc.PageCount())));
        QCOMPARE(PdfPages(path), m_doc.PageCount());
    }

    void exportsPicturesAndSpreadsheet_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("written");
        // Picture export derives numbered names from the chosen one, so p.png gives p_1.png and
        // p_2.png; only these first files are checked. The spreadsheet goes to the single chosen
        // name.
        QTest::newRow("png") << QStringLiteral("ExportImageAction1") << QStringLiteral("p.png")
                             << QStringList{QStringLiteral("p_1.png"), QStringLiteral("p_2.png")};
        QTest::newRow("jpeg") << QStringLiteral("ExportImageAction1") << QStringLiteral("p.jpg")
                              << QStringList{QStringLiteral("p_1.jpg")};
        QTest::newRow("xlsx") << QStringLiteral("ExportExcelAction1") << QStringLiteral("t.xlsx")
                              << QStringList{QStringLiteral("t.xlsx")};
    }
    void exportsPicturesAndSpreadsheet()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QStringList, written);
        // Each row gets its own directory, so files from one format cannot satisfy another row's
        // check.
        QTemporaryDir dir;
        SetSaveFileChooser(
            [&](QWidget*, const QString&, const QString&, const QString&) { return dir.filePath(name); });
        TReportPreviewFrm preview(m_doc);
        FindChild<QAction>(&preview, action.toLatin1().constData())->trigger();
        for (const QString& file : written)
            QVERIFY2(QFileInfo(dir.filePath(file)).size() > 0, qPrintable(file));
        if (name.endsWith(QLatin1String(".jpg")))
            QCOMPARE(QImageReader::imageFormat(dir.filePath(written.first())), QByteArray("jpeg"));
    }

    void printsTheChosenPagesAndCopies()
    {
        const QString path = m_dir.filePath(QStringLiteral("printed.pdf"));
        // The chooser sets PDF output, pages 2 to 3 and two copies, and accepts only if the
        // preview passed the document's page count.
        SetPrinterChooser([&](QPrinter& printer, int pageCount, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            printer.setCopyCount(2);
            return pageCount == m_doc.PageCount();
        });
        TReportPreviewFrm preview(m_doc);
        QVERIFY(preview.PrintPages());
        // Two pages times two copies give four sheets.
        QCOMPARE(PdfPages(path), 4);
        // Sheets 1 and 3 are the report's page 2, sheets 2 and 4 its page 3 (known by a file
        // number only those pages print).
        const auto codeOn = [this](int page) {
            for (const QString& t : m_doc.PageTexts(page))
                if (t.startsWith(QLatin1Char('A')) && t.size() == 5)
                    return t;
            return QString();
        };
        const QString two = codeOn(1);
        const QString three = codeOn(2);
        QVERIFY(!two.isEmpty() && !three.isEmpty());
        for (int sheet : {1, 3}) {
            QVERIFY(PdfText(path, sheet, sheet).contains(two));
            QVERIFY(!PdfText(path, sheet, sheet).contains(three));
        }
        for (int sheet : {2, 4})
            QVERIFY(PdfText(path, sheet, sheet).contains(three));

        // Cancelling the print dialog prints nothing.
        QFile::remove(path);
        // A chooser that returns false is treated as a cancelled dialog, so nothing is printed and
        // no file appears.
        SetPrinterChooser([](QPrinter&, int, QWidget*) { return false; });
        QVERIFY(!preview.PrintPages());
        QVERIFY(!QFile::exists(path));
    }

private:
    std::unique_ptr<TMemoryTable> m_rows;
    TReportDocument m_doc;
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
