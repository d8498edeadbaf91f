/*
 * Lays out report templates against in-memory tables and checks the resulting pages primitive by
 * primitive: positions, repeated bands, page counts, group breaks, aggregates, growing text,
 * pictures and reported problems. Small helpers build a list template with fixed band heights and
 * a people table with predictable values, so page breaks and totals can be worked out by hand.
 * PreparedReport turns a template and its data sets into a TReportDocument, and Texts and
 * FlowTexts pick that document's text primitives by band. Each slot builds its own template and
 * table, so the tests share no state.
 */
#include "reports/TReport.h"
#include "reports/TReportEngine.h"
#include "support/TMemoryTable.h"
#include "support/TemplateContents.h"
#include "support/TestBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a text object framed on all four sides, at x within its band and with its top at the
// band's top; sizes are in millimetres, like the band heights.
TReportObject Cell(const QString& content, double x, double width, double height)
{
    TReportObject o;
    o.Content = content;
    o.Geometry = QRectF(x, 0, width, height);
    o.Frame.Sides = TReportFrame::All;
    return o;
}

// A list: page header, column header, one row per record, page footer with page numbers,
// summary with totals. Row height 6 mm on A4 with 10 mm margins.
TReportTemplate ListTemplate()
{
    TReportTemplate t;
    t.Page.Margins = QMarginsF(10, 10, 10, 10);
    // The page header is 8 mm and the column header 7 mm below it; the first test expects their
    // tops at the printable area's top and top + 8.
    t.AddBand(TReportBand::Kind::PageHeader, 8).Objects << Cell(QStringLiteral("页眉 [u_Company]"), 0, 100, 8);
    t.AddBand(TReportBand::Kind::ColumnHeader, 7).Objects << Cell(QStringLiteral("姓名"), 0, 50, 7)
                                                          << Cell(QStringLiteral("工资"), 50, 40, 7);
    // The only band bound to a data set, so it prints once per record of d0, which in these tests
    // is the single table passed in.
    TReportBand& data = t.AddBand(TReportBand::Kind::MasterData, 6);
    data.DataSet = QStringLiteral("d0");
    data.Objects << Cell(QStringLiteral("[d0.Name]"), 0, 50, 6) << Cell(QStringLiteral("[d0.Salary]"), 50, 40, 6);
    // The current page and the total page count both appear here, so the last figure depends on
    // the whole layout; with 100 records every page reads "of 3".
    t.AddBand(TReportBand::Kind::PageFooter, 6).Objects
        << Cell(QStringLiteral("第 [Page#] 页 共 [TotalPages#] 页"), 0, 100, 6);
    // The summary's sum and count cover all records, not one page.
    t.AddBand(TReportBand::Kind::ReportSummary, 6).Objects
        << Cell(QStringLiteral("合计 [SUM(d0.Salary)] 共 [COUNT()] 人"), 0, 100, 6);
    return t;
}

// Row i, counted from 1, gets a name padded to three digits and department (i - 1) / 10, so every
// ten consecutive rows share a department. Its sex takes the second value only when i is divisible
// by 3, and its salary is 100 * i. With 100 rows the salaries total 100 * 5050 = 505000.
void FillPeople(TMemoryTable& table, int rows)
{
    table.Field(TFieldKind::WideString, QStringLiteral("Name"))
        .Field(TFieldKind::WideString, QStringLiteral("Dept"))
        .Field(TFieldKind::WideString, QStringLiteral("Sex"))
        .Field(TFieldKind::Float, QStringLiteral("Salary"));
    for (int i = 1; i <= rows; ++i)
        table.Row({QStringLiteral("员工%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("部门%1").arg((i - 1) / 10),
                   i % 3 ? QStringLiteral("男") : QStringLiteral("女"), 100 * i});
}

// Returns pointers into page.Primitives in stored order, valid only while the page lives. Each
// cell object yields its own text, so the two-cell data band gives two entries per record.
QList<const TReportPrimitive*> Texts(const TReportPage& page, TReportBand::Kind band)
{
    QList<const TReportPrimitive*> out;
    for (const TReportPrimitive& p : page.Primitives)
        if (p.Band == band && p.PrimitiveKind == TReportPrimitive::Kind::Text)
            out << &p;
    return out;
}

// The texts of every band of the flow, in printing order, without page headers and footers.
QStringList FlowTexts(const TReportDocument& doc)
{
    // Column headers are dropped too, since they repeat on each page like the page header and
    // footer; only text primitives count, so line objects never appear.
    QStringList texts;
    for (const TReportPage& page : doc.Pages)
        for (const TReportPrimitive& p : page.Primitives)
            if (p.PrimitiveKind == TReportPrimitive::Kind::Text && p.Band != TReportBand::Kind::PageHeader &&
                p.Band != TReportBand::Kind::PageFooter && p.Band != TReportBand::Kind::ColumnHeader)
                texts << p.Text;
    return texts;
}

} // namespace

class TestReportLayout : public QObject
{
    Q_OBJECT
private slots:
    void pagesRepeatTheirHeadersAndCountThemselves()
    {
        TMemoryTable people;
        FillPeople(people, 100);
        const TReportTemplate t = ListTemplate();
        const TReportDocument doc = PreparedReport(t, {people.Ptr()});
        // 277 mm high: header 8, column header 7, footer 6 leave 256 mm, 42 rows of 6 mm.
        QCOMPARE(doc.PageCount(), 3);
        // The printable area is the A4 page less 10 mm margins: 190 by 277 mm with its top left at
        // (10, 10).
        const QRectF area = t.Page.PrintableRect();
        int expectedRow = 0;
        // expectedRow carries across pages, so every page must continue exactly where the previous
        // one stopped, with no record lost or repeated.
        for (int p = 0; p < doc.PageCount(); ++p) {
            const TReportPage& page = doc.Pages[p];
            QCOMPARE(page.Size, QSizeF(210, 297));
            const auto header = Texts(page, TReportBand::Kind::PageHeader);
            QCOMPARE(header.size(), 1);
            QCOMPARE(header[0]->Text, QStringLiteral("页眉 东方公司"));
            QCOMPARE(header[0]->Rect.top(), area.top());
            const auto columns = Texts(page, TReportBand::Kind::ColumnHeader);
            QCOMPARE(columns.size(), 2);
            QCOMPARE(columns[0]->Rect.top(), area.top() + 8);
            const auto footer = Texts(page, TReportBand::Kind::PageFooter);
            QCOMPARE(footer.size(), 1);
            QCOMPARE(footer[0]->Text, QStringLiteral("第 %1 页 共 3 页").arg(p + 1));
            // The footer sits flush with the area's bottom at 10 + 277 = 287, so its top is at
            // 281.
            QCOMPARE(footer[0]->Rect.bottom(), area.bottom());
            const auto rows = Texts(page, TReportBand::Kind::MasterData);
            // Two texts per record: 42 records on each of the first two pages and 100 - 84 = 16 on
            // the last.
            QCOMPARE(rows.size(), 2 * (p < 2 ? 42 : 16));
            // Rows start 8 + 7 = 15 mm below the printable top, under page header and column
            // header, and follow each other every 6 mm.
            double y = area.top() + 15;
            for (int i = 0; i < rows.size(); i += 2) {
                QCOMPARE(rows[i]->Text, QStringLiteral("员工%1").arg(++expectedRow, 3, 10, QLatin1Char('0')));
                QCOMPARE(rows[i]->Rect.top(), y);
                // The 42nd row ends at 25 + 42 * 6 = 277, four millimetres above the footer's top
                // at 281; the 1e-9 slack absorbs floating-point error in the summed positions.
                QVERIFY(rows[i]->Rect.bottom() <= footer[0]->Rect.top() + 1e-9);
                y += 6;
            }
            // No primitive of any kind may leave the printable area; adjusted widens it by 1e-9 on
            // each side for rounding.
            for (const TReportPrimitive& prim : page.Primitives)
                QVERIFY(area.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(prim.Rect));
        }
        QCOMPARE(expectedRow, 100);
        // The summary fits on the third page after its 16 rows, and its sum covers every record,
        // not only that page's.
        QCOMPARE(Texts(doc.Pages[2], TReportBand::Kind::ReportSummary)[0]->Text,
                 QStringLiteral("合计 505000 共 100 人"));
    }

    void groupsPrintTheirSumsAndCounts()
    {
        TMemoryTable people;
        // Department and sex change between neighbouring rows, the fifth salary is null, and the
        // last row returns to the first department.
        people.Field(TFieldKind::WideString, QStringLiteral("Dept"))
            .Field(TFieldKind::WideString, QStringLiteral("Sex"))
            .Field(TFieldKind::Float, QStringLiteral("Salary"))
            .Row({QStringLiteral("人事部"), QStringLiteral("男"), 100.5})
            .Row({QStringLiteral("人事部"), QStringLiteral("男"), 200})
            .Row({QStringLiteral("人事部"), QStringLiteral("女"), 300})
            .Row({QStringLiteral("财务部"), QStringLiteral("女"), 50})
            .Row({QStringLiteral("财务部"), QStringLiteral("男"), QVariant()})
            .Row({QStringLiteral("人事部"), QStringLiteral("男"), 7}); // a new group: rows are not sorted
        TReportTemplate t;
        // A new outer group starts whenever Dept differs from the previous row. An inner group
        // starts whenever Sex differs or the outer group restarts: the second department opens
        // with its own header even though the last row before it had the same sex.
        TReportBand& outer = t.AddBand(TReportBand::Kind::GroupHeader, 6);
        outer.Condition = QStringLiteral("[d0.Dept]");
        outer.Objects << Cell(QStringLiteral("部门 [d0.Dept] 共 [COUNT()] 人"), 0, 80, 6);
        TReportBand& inner = t.AddBand(TReportBand::Kind::GroupHeader, 6);
        inner.Condition = QStringLiteral("[d0.Sex]");
        inner.Objects << Cell(QStringLiteral("[d0.Sex]"), 0, 80, 6);
        TReportBand& data = t.AddBand(TReportBand::Kind::MasterData, 6);
        data.DataSet = QStringLiteral("d0");
        // Line# restarts at 1 in every innermost group, as the expected lines show.
        data.Objects << Cell(QStringLiteral("[Line#]. [d0.Salary]"), 0, 80, 6);
        TReportBand& innerFooter = t.AddBand(TReportBand::Kind::GroupFooter, 6);
        // Group is the index of the header this footer closes, counting group headers in the order
        // they were added: 1 is the Sex group, 0 the Dept group.
        innerFooter.Group = 1;
        innerFooter.Objects << Cell(QStringLiteral("[d0.Sex]计 [SUM(d0.Salary)]/[COUNT(d0.Salary)]"), 0, 80, 6);
        TReportBand& outerFooter = t.AddBand(TReportBand::Kind::GroupFooter, 6);
        outerFooter.Group = 0;
        outerFooter.Objects << Cell(QStringLiteral("[d0.Dept]小计 [SUM(d0.Salary)] 平均 [AVG(d0.Salary)]"), 0, 80, 6);
        t.AddBand(TReportBand::Kind::ReportSummary, 6).Objects
            << Cell(QStringLiteral("合计 [SUM(d0.Salary)] [COUNT()] 行"), 0, 80, 6);

        const TReportDocument doc = PreparedReport(t, {people.Ptr()});
        QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
        // The first department gives 100.5 + 200 + 300 = 600.5 and an average of 600.5 / 3. In the
        // second, the null salary prints as an empty value and is left out of SUM, AVG and
        // COUNT(d0.Salary), yet COUNT() still counts its row, so the department has 2 people. The
        // summary totals 600.5 + 50 + 7 = 657.5 over 6 rows.
        const QStringList expected{"部门 人事部 共 3 人",
                                   "男",
                                   "1. 100.5",
                                   "2. 200",
                                   "男计 300.5/2",
                                   "女",
                                   "1. 300",
                                   "女计 300/1",
                                   "人事部小计 600.5 平均 200.166666666667",
                                   "部门 财务部 共 2 人",
                                   "女",
                                   "1. 50",
                                   "女计 50/1",
                                   "男",
                                   "1. ",
                                   "男计 0/0",
                                   "财务部小计 50 平均 50",
                                   "部门 人事部 共 1 人",
                                   "男",
                                   "1. 7",
                                   "男计 7/1",
                                   "人事部小计 7 平均 7",
                                   "合计 657.5 6 行"};
        // The unsorted last row opens a third group instead of joining the first, so breaks follow
        // changes between consecutive rows.
        QCOMPARE(FlowTexts(doc), expected);
    }

    // The page footer totals the rows of its page.
    void pageFooterTotalsItsPage()
    {
        TMemoryTable people;
        FillPeople(people, 50);
        TReportTemplate t = ListTemplate();
        t.FindBand(TReportBand::Kind::PageFooter)->Objects[0].Content =
            QStringLiteral("本页 [COUNT()] 人 [SUM(d0.Salary)]");
        const TReportDocument doc = PreparedReport(t, {people.Ptr()});
        // 50 rows at 42 per page need two pages, and the summary fits after the eight rows of the
        // second.
        QCOMPARE(doc.PageCount(), 2);
        // rows 1..42 on the first page, 43..50 on the second
        QCOMPARE(Texts(doc.Pages[0], TReportBand::Kind::PageFooter)[0]->Text, QStringLiteral("本页 42 人 90300"));
        QCOMPARE(Texts(doc.Pages[1], TReportBand::Kind::PageFooter)[0]->Text, QStringLiteral("本页 8 人 37200"));
    }

    void growingTextPushesWhatIsBelow()
    {
        TMemoryTable notes;
        notes.Field(TFieldKind::WideString, QStringLiteral("Name"))
            .Field(TFieldKind::Memo, QStringLiteral("Note"))
            .Row({QStringLiteral("甲"), QStringLiteral("短")})
            .Row({QStringLiteral("乙"),
                  QStringLiteral("这是一段很长的备注文字，需要在窄窄的格子里折成好几行才能完整地打印出来。"
                                 "Long words like internationalisation wrap too.")})
            .Row({QStringLiteral("丙"), QStringLiteral("短")});
        TReportTemplate t;
        // The band is 8 mm high while its cells are 6 mm, leaving 2 mm below them.
        TReportBand& data = t.AddBand(TReportBand::Kind::MasterData, 8);
        data.DataSet = QStringLiteral("d0");
        TReportObject name = Cell(QStringLiteral("[d0.Name]"), 0, 20, 6);
        // StretchWithBand makes this cell's bottom follow the band's bottom, so the cell grows
        // when a neighbour grows the band.
        name.StretchWithBand = true;
        TReportObject note = Cell(QStringLiteral("[d0.Note]"), 20, 30, 6);
        note.WordWrap = true;
        // WordWrap breaks the note into lines at the cell's width, and CanGrow lets the cell, and
        // with it the band, get taller to hold them.
        note.CanGrow = true;
        TReportObject rule;
        rule.ObjectKind = TReportObject::Kind::Line;
        rule.Geometry = QRectF(0, 7, 50, 0);
        data.Objects << name << note << rule;

        const TReportDocument doc = PreparedReport(t, {notes.Ptr()});
        const TReportPage& page = doc.Pages[0];
        // Finds a primitive by record and by object index, the object's position in data.Objects
        // (0 name, 1 note, 2 line). qFatal ends the run, so falling out of the loop never returns.
        auto ofRow = [&](int row, int object) -> const TReportPrimitive& {
            for (const TReportPrimitive& p : page.Primitives)
                if (p.Row == row && p.Object == object)
                    return p;
            qFatal("missing primitive");
        };
        const TReportPrimitive& longNote = ofRow(1, 1);
        QVERIFY(longNote.Lines.size() > 3);
        QVERIFY(!longNote.Clip);
        QString joined;
        for (const auto& line : longNote.Lines) {
            // Every wrapped line must fit the cell's inner width, the 30 mm less the padding on
            // both sides.
            QVERIFY(line.width <= 30 - 2 * TReportEngine::kPaddingX + 1e-9);
            joined += line.text;
        }
        // Line breaks may drop or add spaces, so the comparison ignores them; every other
        // character must survive wrapping, in order.
        QCOMPARE(joined.remove(QLatin1Char(' ')), notes.Set().Value(1, 1).toString().remove(QLatin1Char(' ')));
        QVERIFY(longNote.Rect.height() > 6);
        // The neighbour stretches to the row's height; the line moves down by the growth.
        const double growth = longNote.Rect.height() - 6;
        QCOMPARE(ofRow(1, 0).Rect.bottom(), ofRow(1, 0).Rect.top() + 8 + growth);
        QCOMPARE(ofRow(1, 2).Rect.top(), longNote.Rect.top() + 7 + growth);
        // The next row starts where the grown band ends; short rows keep the designed height.
        QCOMPARE(ofRow(2, 0).Rect.top(), ofRow(1, 0).Rect.top() + 8 + growth);
        QCOMPARE(ofRow(1, 0).Rect.top(), ofRow(0, 0).Rect.top() + 8);
        QCOMPARE(ofRow(0, 1).Rect.height(), 6.0);
        // Without room to grow, the text is cut at its box.
        t.Bands[0].Objects[1].CanGrow = false;
        // Primitives[4] is the second record's note: the first record contributes name, note and
        // line as 0, 1 and 2, and the second record's name is 3.
        const TReportPrimitive cut = PreparedReport(t, {notes.Ptr()}).Pages[0].Primitives[4];
        // Without CanGrow the note keeps its designed 6 mm and is marked Clip instead.
        QCOMPARE(cut.Rect.height(), 6.0);
        QVERIFY(cut.Clip);
    }

    // A group header is never left alone at the bottom of a page.
    void headersKeepWithTheirFirstRow()
    {
        TMemoryTable people;
        FillPeople(people, 120);
        TReportTemplate t = ListTemplate();
        TReportBand& group = t.AddBand(TReportBand::Kind::GroupHeader, 6);
        group.Condition = QStringLiteral("[d0.Dept]");
        group.Objects << Cell(QStringLiteral("[d0.Dept]"), 0, 90, 6);
        // 120 rows make twelve departments of ten, so page breaks fall both inside and between
        // groups.
        const TReportDocument doc = PreparedReport(t, {people.Ptr()});
        int headers = 0;
        for (const TReportPage& page : doc.Pages) {
            const auto groups = Texts(page, TReportBand::Kind::GroupHeader);
            const auto rows = Texts(page, TReportBand::Kind::MasterData);
            for (const TReportPrimitive* g : groups) {
                ++headers;
                // A header counts as kept with its first row when some row on the same page starts
                // exactly where the header ends; a header stranded at the bottom of a page has no
                // such row.
                const bool followed = std::any_of(rows.begin(), rows.end(), [&](const TReportPrimitive* r) {
                    return qAbs(r->Rect.top() - g->Rect.bottom()) < 1e-9;
                });
                QVERIFY2(followed, qPrintable(g->Text));
            }
        }
        // One header per department, so without RepeatOnEveryPage a header is not printed again on
        // following pages.
        QCOMPARE(headers, 12);
    }

    void groupsOnNewPagesWithRepeatedHeaders()
    {
        TMemoryTable people;
        FillPeople(people, 100); // ten departments of ten
        TReportTemplate t = ListTemplate();
        TReportBand& group = t.AddBand(TReportBand::Kind::GroupHeader, 10);
        group.Condition = QStringLiteral("[d0.Dept]");
        // StartNewPage puts every group on a fresh page, and RepeatOnEveryPage prints the group
        // header again on each page the group spans.
        group.StartNewPage = true;
        group.RepeatOnEveryPage = true;
        group.Objects << Cell(QStringLiteral("[d0.Dept] ([COUNT()])"), 0, 90, 10);
        // Without the summary, nothing follows the last group, so the page count is one page per
        // department.
        t.Bands.removeIf([](const TReportBand& b) { return b.BandKind == TReportBand::Kind::ReportSummary; });
        const TReportDocument doc = PreparedReport(t, {people.Ptr()});
        QCOMPARE(doc.PageCount(), 10);
        for (int p = 0; p < doc.PageCount(); ++p) {
            const auto groups = Texts(doc.Pages[p], TReportBand::Kind::GroupHeader);
            QCOMPARE(groups.size(), 1);
            QCOMPARE(groups[0]->Text, QStringLiteral("部门%1 (10)").arg(p));
        }

        // Taller rows: a group runs over two pages and its header repeats on the second.
        t.FindBand(TReportBand::Kind::MasterData)->Height = 30;
        for (TReportObject& o : t.FindBand(TReportBand::Kind::MasterData)->Objects)
            o.Geometry.setHeight(30);
        // With 30 mm rows, the 277 mm area less page header 8, column header 7, footer 6 and group
        // header 10 leaves 246 mm, room for 8 rows; each department of ten then spans two pages, 8
        // rows and 2.
        const TReportDocument tall = PreparedReport(t, {people.Ptr()});
        QCOMPARE(tall.PageCount(), 20);
        for (int p = 0; p < tall.PageCount(); ++p) {
            const auto groups = Texts(tall.Pages[p], TReportBand::Kind::GroupHeader);
            QCOMPARE(groups.size(), 1);
            QCOMPARE(groups[0]->Text, QStringLiteral("部门%1 (10)").arg(p / 2));
            // Department p / 2 starts at record p / 2 * 10 + 1, and its second page starts 8 rows
            // later; page 3 begins with record 1 * 10 + 8 + 1 = 19.
            QCOMPARE(Texts(tall.Pages[p], TReportBand::Kind::MasterData).first()->Text,
                     QStringLiteral("员工%1").arg(p / 2 * 10 + (p % 2) * 8 + 1, 3, 10, QLatin1Char('0')));
        }
    }

    // A band higher than a page prints what fits, says so, and the layout ends.
    void bandTallerThanAPageIsCut()
    {
        TMemoryTable people;
        FillPeople(people, 3);
        TReportTemplate t = ListTemplate();
        TReportBand* data = t.FindBand(TReportBand::Kind::MasterData);
        // 400 mm exceeds the 256 mm left for data between column header and footer, so no page can
        // hold a whole row.
        data->Height = 400;
        data->Objects[0].Geometry.setHeight(400);
        const TReportDocument doc = PreparedReport(t, {people.Ptr()});
        QCOMPARE(doc.PageCount(), 4); // one row per page, the summary on its own
        // One problem for the band, not one per row, even though all three rows are cut.
        QCOMPARE(doc.Problems.size(), 1);
        QVERIFY(doc.Problems[0].contains(QStringLiteral("主数据")));
        for (const TReportPage& page : doc.Pages) {
            const double footerTop = Texts(page, TReportBand::Kind::PageFooter)[0]->Rect.top();
            // Cut rows still end above the footer: what does not fit is left out, not drawn over
            // it.
            for (const TReportPrimitive* row : Texts(page, TReportBand::Kind::MasterData))
                QVERIFY(row->Rect.bottom() <= footerTop + 1e-9);
        }
    }

    // Pictures come from a blob field of the row or from a file; a missing file is told once.
    void picturesFromFieldsAndFiles()
    {
        QTemporaryDir dir;
        // A 40 by 20 pixel image saved to a file; the primitive is expected to carry this pixel
        // size.
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::red);
        const QString file = dir.filePath(QStringLiteral("徽标.png"));
        QVERIFY(logo.save(file));
        // The encoded bytes of a 30 by 40 image fill the first record's blob field; the second
        // record's blob is empty.
        const QByteArray bytes = ImageBytes(30, 40, Qt::blue, "JPG");
        TMemoryTable people;
        people.Field(TFieldKind::WideString, QStringLiteral("Name"))
            .Field(TFieldKind::Blob, QStringLiteral("Photo"))
            .Row({QStringLiteral("甲"), bytes})
            .Row({QStringLiteral("乙"), QByteArray()});

        TReportTemplate t;
        TReportObject fromFile;
        fromFile.ObjectKind = TReportObject::Kind::Picture;
        fromFile.PictureFromFile = true;
        fromFile.Content = file;
        fromFile.Geometry = QRectF(0, 0, 40, 20);
        // A copy of the file picture that points to a file that does not exist.
        TReportObject missing = fromFile;
        missing.Content = dir.filePath(QStringLiteral("没有.png"));
        t.AddBand(TReportBand::Kind::ReportTitle, 20).Objects << fromFile << missing;
        TReportBand& data = t.AddBand(TReportBand::Kind::MasterData, 40);
        data.DataSet = QStringLiteral("d0");
        TReportObject fromField;
        fromField.ObjectKind = TReportObject::Kind::Picture;
        fromField.Content = QStringLiteral("d0.photo");
        fromField.Geometry = QRectF(0, 0, 30, 40);
        data.Objects << fromField;

        const TReportDocument doc = PreparedReport(t, {people.Ptr()});
        // Only the missing file is reported; the empty blob is not a problem.
        QCOMPARE(doc.Problems.size(), 1);
        QVERIFY(doc.Problems[0].contains(QStringLiteral("没有.png")));
        // Primitive order: the two title pictures, then one picture per record.
        const QList<TReportPrimitive>& prims = doc.Pages[0].Primitives;
        QCOMPARE(prims[0].Image.size(), QSize(40, 20));
        // A missing file leaves a null image in place instead of dropping the primitive, so the
        // indices stay fixed.
        QVERIFY(prims[1].Image.isNull());
        QCOMPARE(prims[2].Row, 0);
        QCOMPARE(prims[2].Image.size(), QSize(30, 40));
        QCOMPARE(prims[3].Row, 1);
        QVERIFY(prims[3].Image.isNull());
    }

    // A picture file over 20 MB is not read: the picture stays empty and the problem says why.
    void pictureFileOverTwentyMegabytesIsAProblem()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("海报.png"));
        // A new file resized to 21 * 1024 * 1024 zero bytes: it holds no image at all, and the
        // expected problem is about its size.
        QFile big(file);
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(21 * 1024 * 1024)); // sparse
        big.close();
        TReportTemplate t;
        TReportObject picture;
        picture.ObjectKind = TReportObject::Kind::Picture;
        picture.PictureFromFile = true;
        picture.Content = file;
        picture.Geometry = QRectF(0, 0, 40, 20);
        t.AddBand(TReportBand::Kind::ReportTitle, 20).Objects << picture;
        // A data set with one field and no rows; the title still prints once.
        TMemoryTable none;
        none.Field(TFieldKind::WideString, QStringLiteral("Name"));
        const TReportDocument doc = PreparedReport(t, {none.Ptr()});
        QCOMPARE(doc.Problems.size(), 1);
        // 21 * 1024 * 1024 bytes is reported as 21 MB, so MB counts units of 1024 * 1024 bytes
        // here.
        QVERIFY2(doc.Problems[0].contains(QStringLiteral("海报.png 太大(21 MB), 不能超过 20 MB。")),
                 qPrintable(doc.Problems[0]));
        QVERIFY(doc.Pages[0].Primitives[0].Image.isNull());
    }

    // Every output lays the report out afresh and gets the same pages.
    void everyLayoutIsTheSame()
    {
        TMemoryTable people;
        FillPeople(people, 60);
        // TReport holds template, data sets and variables, so Prepare can run more than once on
        // the same setup.
        TReport report;
        report.SetTemplate(ListTemplate());
        report.AddDataSets({people.Ptr()});
        report.SetVariable(QStringLiteral("u_Company"), QStringLiteral("东方公司"));
        // If the first Prepare left state behind in the report or its data set, the second layout
        // would differ in a page count, a text or a rectangle.
        const TReportDocument first = report.Prepare();
        const TReportDocument second = report.Prepare();
        QCOMPARE(second.PageCount(), first.PageCount());
        for (int p = 0; p < first.PageCount(); ++p) {
            QCOMPARE(second.Pages[p].Primitives.size(), first.Pages[p].Primitives.size());
            for (int i = 0; i < first.Pages[p].Primitives.size(); ++i) {
                QCOMPARE(second.Pages[p].Primitives[i].Text, first.Pages[p].Primitives[i].Text);
                QCOMPARE(second.Pages[p].Primitives[i].Rect, first.Pages[p].Primitives[i].Rect);
            }
        }
    }
};

QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
