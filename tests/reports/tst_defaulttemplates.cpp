/*
 * Checks the generated report templates. The generic list is laid out from a data set's visible
 * fields, with widths in proportion to field sizes or to given grid widths. It turns landscape
 * when too wide and can take a number format with a totals line. The card lays out one record's
 * captions, values, memos and photo on a single page. Each template's bands and geometry are
 * inspected, then the template is prepared into a document whose page texts and primitives are
 * compared. initTestCase builds the staff and criteria tables once, and the tests share them.
 */
#include "reports/TDefaultTemplates.h"
#include "reports/TReport.h"
#include "support/TMemoryTable.h"
#include "support/TemplateContents.h"
#include "support/TestBytes.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace {

QStringList AllTexts(const TReportDocument& doc)
{
    QStringList texts;
    for (int p = 0; p < doc.PageCount(); ++p)
        texts << doc.PageTexts(p);
    return texts;
}

QByteArray Photo()
{
    // A 30 x 40 PNG; the card test expects the printed image at exactly that size.
    return ImageBytes(30, 40, Qt::darkBlue, "PNG");
}

} // namespace

class TestDefaultTemplates : public QObject
{
    Q_OBJECT

    TMemoryTable m_staff;
    TMemoryTable m_criteria;

private slots:
    void initTestCase()
    {
        // Id, declared with false as its last argument, and the Photo blob do not become list
        // columns, leaving Code, Name and Salary; A003's salary is null.
        m_staff.Field(TFieldKind::WideString, QStringLiteral("Code"), QStringLiteral("档案号"), 10)
            .Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20)
            .Field(TFieldKind::Integer, QStringLiteral("Id"), QString(), -1, false)
            .Field(TFieldKind::Blob, QStringLiteral("Photo"), QStringLiteral("照片"))
            .Field(TFieldKind::Float, QStringLiteral("Salary"), QStringLiteral("工资"))
            .Row({QStringLiteral("A001"), QStringLiteral("王一"), 1, QByteArray(), 3000})
            .Row({QStringLiteral("A002"), QStringLiteral("李人"), 2, QByteArray(), 4500.5})
            .Row({QStringLiteral("A003"), QStringLiteral("张门"), 3, QByteArray(), QVariant()});
        // One criteria row with an empty Sex, which the printed criteria line leaves out.
        m_criteria.Field(TFieldKind::WideString, QStringLiteral("Dept"), QStringLiteral("部门"))
            .Field(TFieldKind::WideString, QStringLiteral("Sex"), QStringLiteral("性别"))
            .Field(TFieldKind::Date, QStringLiteral("JoinFrom"), QStringLiteral("入职日期起"))
            .Inserting({QStringLiteral("人事部"), QString(), QDate(2020, 1, 1)});
    }

    // The generic list prints any data set: title, criteria, its columns, page numbers.
    void listOfThreeColumns()
    {
        const TReportTemplate t = TDefaultTemplates::ListTemplate(m_staff.Set(), QStringLiteral("在职员工"));
        QVERIFY(!t.Page.Landscape);
        const TReportBand* header = t.FindBand(TReportBand::Kind::ColumnHeader);
        const TReportBand* data = t.FindBand(TReportBand::Kind::MasterData);
        QVERIFY(header && data);
        // The data band names its data set, and each cell's content is that name, a dot and the
        // field name.
        QCOMPARE(data->DataSet, QStringLiteral("d0"));
        QStringList captions;
        QStringList fields;
        for (const TReportObject& o : header->Objects)
            captions << o.Content;
        for (const TReportObject& o : data->Objects)
            fields << o.Content;
        QCOMPARE(captions, (QStringList{QStringLiteral("档案号"), QStringLiteral("姓名"), QStringLiteral("工资")}));
        QCOMPARE(fields,
                 (QStringList{QStringLiteral("d0.Code"), QStringLiteral("d0.Name"), QStringLiteral("d0.Salary")}));
        // Widths in proportion to the fields' sizes, filling the width between the margins.
        const double width = t.Page.PrintableRect().width();
        double total = 0;
        // Cells sit edge to edge starting at 0, each header matches its data cell's width, and the
        // widths add up to the printable width.
        for (int i = 0; i < data->Objects.size(); ++i) {
            const QRectF box = data->Objects[i].Geometry;
            QCOMPARE(box.left(), total);
            QCOMPARE(header->Objects[i].Geometry.width(), box.width());
            total += box.width();
        }
        QVERIFY(qAbs(total - width) < 1e-9);
        // One unit is the printable width divided by the three fields' character counts, and each
        // cell is that many units wide. Name is wider than Code because its count is larger.
        const double unit =
            width / (TDefaultTemplates::FieldChars(m_staff.Set(), 0) + TDefaultTemplates::FieldChars(m_staff.Set(), 1) +
                     TDefaultTemplates::FieldChars(m_staff.Set(), 4));
        QVERIFY(qAbs(data->Objects[0].Geometry.width() - unit * TDefaultTemplates::FieldChars(m_staff.Set(), 0)) < 0.1);
        QVERIFY(qAbs(data->Objects[1].Geometry.width() - unit * TDefaultTemplates::FieldChars(m_staff.Set(), 1)) < 0.1);
        QVERIFY(TDefaultTemplates::FieldChars(m_staff.Set(), 1) > TDefaultTemplates::FieldChars(m_staff.Set(), 0));

        TReport report;
        report.SetTemplate(t);
        report.AddDataSets({m_staff.Ptr(), m_criteria.Ptr()});
        report.SetVariable(QStringLiteral("u_Company"), QStringLiteral("东方公司"));
        // A fixed clock makes the print-date line predictable.
        report.Data().SetNow(QDateTime(QDate(2024, 6, 1), QTime(8, 0)));
        const TReportDocument doc = report.Prepare();
        QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
        QCOMPARE(doc.PageCount(), 1);
        // The expected order is company, print date, title, the criteria line without the empty
        // Sex, captions, rows, the record count and the page footer. A003 is followed directly by
        // its name because its null salary prints no text.
        QCOMPARE(doc.PageTexts(0),
                 (QStringList{"东方公司", "打印日期：2024-06-01", "在职员工", "部门：人事部  入职日期起：2020-01-01",
                              "档案号", "姓名", "工资", "A001", "王一", "3000", "A002", "李人", "4500.5", "A003",
                              "张门", "共 3 条记录", "第 1 页 共 1 页"}));
    }

    void listOptions()
    {
        // Chosen columns in the chosen order; names the data set lacks are passed over.
        TReportTemplate t = TDefaultTemplates::ListTemplate(
            m_staff.Set(), QStringLiteral("工资"), false,
            {QStringLiteral("salary"), QStringLiteral("Nothing"), QStringLiteral("Code")});
        QStringList fields;
        for (const TReportObject& o : t.FindBand(TReportBand::Kind::MasterData)->Objects)
            fields << o.Content;
        QCOMPARE(fields, (QStringList{QStringLiteral("d0.Salary"), QStringLiteral("d0.Code")}));
        // Without criteria: no criteria line, and nothing asks for a d1.
        const TReportDocument doc = PreparedReport(t, {m_staff.Ptr()});
        QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
        // From the third text on come the title 工资 and then the Salary and Code captions, with no
        // criteria line between them.
        QCOMPARE(doc.PageTexts(0).mid(2, 3), (QStringList{"工资", "工资", "档案号"}));

        // Too many columns for portrait: landscape.
        TMemoryTable wide;
        // Ten 20-character fields are too many for portrait, so the page turns landscape and the
        // last cell ends at its printable width of 277.
        for (int i = 0; i < 10; ++i)
            wide.Field(TFieldKind::WideString, QStringLiteral("F%1").arg(i), QString(), 20);
        wide.Row({QStringLiteral("x")});
        t = TDefaultTemplates::ListTemplate(wide.Set(), QStringLiteral("宽表"));
        QVERIFY(t.Page.Landscape);
        const TReportObject& last = t.FindBand(TReportBand::Kind::MasterData)->Objects.last();
        QVERIFY(qAbs(last.Geometry.right() - t.Page.PrintableRect().width()) < 1e-9);
        QCOMPARE(t.Page.PrintableRect().width(), 277.0);
    }

    // Amounts print with their format and, with totals, a 合计 line sums each amount column
    // under it (an empty cell adds nothing).
    void listWithTotals()
    {
        TReportTemplate t = TDefaultTemplates::ListTemplate(m_staff.Set(), QStringLiteral("工资"), false);
        // The format ",0.00" adds thousands separators and two decimals, so 3000 prints as
        // 3,000.00. The totals line sums 3000 + 4500.5 = 7,500.50, and the null salary adds
        // nothing.
        TDefaultTemplates::FormatNumbers(t, m_staff.Set(), QStringLiteral(",0.00"), true);
        TReportDocument doc = PreparedReport(t, {m_staff.Ptr()});
        QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
        // mid(3) skips the texts before the captions.
        QCOMPARE(doc.PageTexts(0).mid(3),
                 (QStringList{"档案号", "姓名", "工资", "A001", "王一", "3,000.00", "A002", "李人", "4,500.50", "A003",
                              "张门", "合计", "7,500.50", "共 3 条记录", "第 1 页 共 1 页"}));
        // Without totals only the format.
        t = TDefaultTemplates::ListTemplate(m_staff.Set(), QStringLiteral("工资"), false);
        TDefaultTemplates::FormatNumbers(t, m_staff.Set(), QStringLiteral(",0.00"), false);
        doc = PreparedReport(t, {m_staff.Ptr()});
        QVERIFY(doc.PageTexts(0).contains(QStringLiteral("4,500.50")));
        QVERIFY(!doc.PageTexts(0).contains(QStringLiteral("合计")));
    }

    // Widths handed by a grid: the table keeps their proportions, a date keeps its room, and
    // every row stays one line however long its values.
    void listFollowsGridWidths()
    {
        TMemoryTable table;
        table.Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20)
            .Field(TFieldKind::WideString, QStringLiteral("Address"), QStringLiteral("居住地址"), 100)
            .Field(TFieldKind::Date, QStringLiteral("Birthday"), QStringLiteral("出生日期"));
        for (int i = 0; i < 200; ++i)
            table.Row({QStringLiteral("王%1").arg(i), QStringLiteral("江西省南昌市东湖区某某街道某某小区二十八栋"),
                       QDate(1990, 1, 1).addDays(i)});
        // Grid widths of 100, 300 and 10 keep Address three times as wide as Name, while the date
        // column still gets more than 15 despite its 10.
        const TReportTemplate t = TDefaultTemplates::ListTemplate(
            table.Set(), QStringLiteral("名册"), false,
            {QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Birthday")}, {100, 300, 10});
        QVERIFY(!t.Page.Landscape);
        const QList<TReportObject>& cells = t.FindBand(TReportBand::Kind::MasterData)->Objects;
        QCOMPARE(cells.size(), 3);
        QVERIFY(qAbs(cells[1].Geometry.width() / cells[0].Geometry.width() - 3) < 0.05);
        QVERIFY(cells[2].Geometry.width() > 15); // the date, although its grid column was narrow
        const TReportDocument doc = PreparedReport(t, {table.Ptr()});
        QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
        int rows = 0;
        for (const TReportPage& page : doc.Pages)
            for (const TReportPrimitive& p : page.Primitives)
                if (p.Band == TReportBand::Kind::MasterData) {
                    ++rows;
                    // Each of the 600 cells, 200 rows times 3 fields, is one line at the template
                    // cell's height however long the address is, and no date cell is clipped.
                    QCOMPARE(p.Lines.size(), 1);
                    QCOMPARE(p.Rect.height(), cells[0].Geometry.height());
                    if (p.Object == 2)
                        QVERIFY2(!p.Clip, qPrintable(p.Text)); // dates print whole
                }
        QCOMPARE(rows, 600);
        // At about 55 rows a portrait page, 200 rows need four pages.
        QCOMPARE(doc.PageCount(), 4); // about 55 rows a portrait page
    }

    // One record: a caption and a value for every visible field, the photo beside them.
    void cardOfOneRecord()
    {
        TMemoryTable person;
        person.Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"), 20)
            .Field(TFieldKind::Date, QStringLiteral("Birthday"), QStringLiteral("出生日期"))
            .Field(TFieldKind::Integer, QStringLiteral("Id"), QString(), -1, false)
            .Field(TFieldKind::Blob, QStringLiteral("Photo"), QStringLiteral("照片"))
            .Field(TFieldKind::Memo, QStringLiteral("Resume"), QStringLiteral("简历"))
            .Row({QStringLiteral("王大门"), QDate(1990, 5, 4), 77, Photo(),
                  QStringLiteral("一九九零年生。二零一二年大学毕业后入职人事部，先后负责招聘、培训、薪酬工作，"
                                 "二零二零年起任人事部主管。")});
        // The card prints a caption and a value for each visible field; the hidden Id's value 77
        // must not appear.
        const TReportTemplate t = TDefaultTemplates::CardTemplate(person.Set(), QStringLiteral("员工档案"));
        const TReportDocument doc = PreparedReport(t, {person.Ptr()});
        QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
        QCOMPARE(doc.PageCount(), 1);
        const QStringList texts = AllTexts(doc);
        for (const QString& text : QStringList{"员工档案", "姓名", "王大门", "出生日期", "1990-05-04", "简历"})
            QVERIFY2(texts.contains(text), qPrintable(text));
        QVERIFY(!texts.contains(QStringLiteral("77")));
        // The memo may wrap across lines, so the texts are joined and newlines removed before its
        // last sentence is looked for.
        QVERIFY(texts.join(QString()).remove(QLatin1Char('\n')).contains(QStringLiteral("二零二零年起任人事部主管。")));
        const auto picture =
            std::find_if(doc.Pages[0].Primitives.begin(), doc.Pages[0].Primitives.end(),
                         [](const TReportPrimitive& p) { return p.PrimitiveKind == TReportPrimitive::Kind::Image; });
        QVERIFY(picture != doc.Pages[0].Primitives.end());
        // The image prints at the photo's own 30 x 40 pixel size.
        QCOMPARE(picture->Image.size(), QSize(30, 40));
        // Nothing overlaps: the photo sits beside the short fields, the long text below all.
        QList<QRectF> boxes;
        for (const TReportPrimitive& p : doc.Pages[0].Primitives)
            if (p.Band == TReportBand::Kind::MasterData)
                boxes << p.Rect;
        for (int i = 0; i < boxes.size(); ++i)
            for (int j = i + 1; j < boxes.size(); ++j)
                QVERIFY(!boxes[i].adjusted(0.01, 0.01, -0.01, -0.01).intersects(boxes[j]));
    }

    // Many fields: more pairs a line, and lower lines, keep the card on one page.
    void cardOfManyFields_data()
    {
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("memos");
        // Cards with 40, 60 and 90 fields, with and without memos, must all fit on one page.
        QTest::newRow("40 fields") << 40 << 0;
        QTest::newRow("an employee's 60 fields and 6 memos") << 60 << 6;
        QTest::newRow("90 fields and 6 memos") << 90 << 6;
    }
    void cardOfManyFields()
    {
        QFETCH(int, fields);
        QFETCH(int, memos);
        TMemoryTable person;
        QVariantList values;
        // Memos are declared first, then the photo, then the short fields, and the values are
        // appended in the same order so they line up with the columns.
        for (int i = 0; i < memos; ++i) {
            person.Field(TFieldKind::Memo, QStringLiteral("M%1").arg(i), QStringLiteral("备注%1").arg(i));
            values << QStringLiteral("备注内容%1").arg(i);
        }
        person.Field(TFieldKind::Blob, QStringLiteral("Photo"), QStringLiteral("照片"));
        values << Photo();
        for (int i = 0; i < fields; ++i) {
            person.Field(TFieldKind::WideString, QStringLiteral("F%1").arg(i), QStringLiteral("项目%1").arg(i), 20);
            values << QStringLiteral("值%1").arg(i);
        }
        person.Row(values);
        const TReportDocument doc =
            PreparedReport(TDefaultTemplates::CardTemplate(person.Set(), QStringLiteral("卡片")), {person.Ptr()});
        QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
        QCOMPARE(doc.PageCount(), 1);
        const QStringList texts = AllTexts(doc);
        for (int i = 0; i < fields; ++i)
            QVERIFY(texts.contains(QStringLiteral("项目%1").arg(i)) && texts.contains(QStringLiteral("值%1").arg(i)));
        for (int i = 0; i < memos; ++i)
            QVERIFY(texts.contains(QStringLiteral("备注%1").arg(i)) &&
                    texts.contains(QStringLiteral("备注内容%1").arg(i)));
        for (const TReportPrimitive& p : doc.Pages[0].Primitives)
            QVERIFY2(!p.Clip, qPrintable(p.Text));
    }
};

QTEST_MAIN(TestDefaultTemplates)
#include "tst_defaulttemplates.moc"
