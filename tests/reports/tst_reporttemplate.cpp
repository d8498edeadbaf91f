#include "reports/TReport.h"
#include "reports/TTemplateXml.h"
#include "support/TMemoryTable.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A template that sets every property to something other than its default.
TReportTemplate RichTemplate()
{
    TReportTemplate t;
    t.Title = QStringLiteral("员工名册 \"A&B\" <2024>");
    t.Page.PaperSize = TReportPageSetup::Paper::Custom;
    t.Page.CustomSize = QSizeF(182.5, 257);
    t.Page.Landscape = true;
    t.Page.Margins = QMarginsF(12.5, 8, 11, 9.25);

    TReportBand& title = t.AddBand(TReportBand::Kind::ReportTitle, 15.5);
    TReportObject heading;
    heading.Name = QStringLiteral("Title1");
    heading.Content = QStringLiteral("人员名单\n第二行\t制表 [u_Company]");
    heading.Geometry = QRectF(0, 1.25, 150, 10);
    heading.Font = {QStringLiteral("Noto Serif CJK SC"), 16.5, true, true, true};
    heading.Alignment = Qt::AlignHCenter | Qt::AlignBottom;
    heading.TextColor = QColor(0x12, 0x34, 0x56);
    heading.Fill = QColor(10, 20, 30, 128);
    heading.WordWrap = true;
    heading.CanGrow = true;
    title.Objects << heading;

    TReportBand& group = t.AddBand(TReportBand::Kind::GroupHeader, 7);
    group.Condition = QStringLiteral("[d0.Dept]");
    group.StartNewPage = true;
    group.RepeatOnEveryPage = true;
    TReportObject dept;
    dept.ObjectKind = TReportObject::Kind::Field;
    dept.Content = QStringLiteral("d0.Dept");
    dept.Geometry = QRectF(0, 0, 60, 7);
    dept.Frame = {TReportFrame::Left | TReportFrame::Bottom, 0.35, QColor(Qt::red)};
    group.Objects << dept;

    TReportBand& data = t.AddBand(TReportBand::Kind::MasterData, 6);
    data.DataSet = QStringLiteral("d0");
    TReportObject salary;
    salary.ObjectKind = TReportObject::Kind::Field;
    salary.Content = QStringLiteral("d0.Salary");
    salary.Geometry = QRectF(60, 0, 30, 6);
    salary.Alignment = Qt::AlignRight | Qt::AlignTop;
    salary.DisplayFormat = QStringLiteral(",0.00");
    salary.StretchWithBand = true;
    salary.Frame.Sides = TReportFrame::All;
    TReportObject photo;
    photo.ObjectKind = TReportObject::Kind::Picture;
    photo.Content = QStringLiteral("/tmp/照片.png");
    photo.PictureFromFile = true;
    photo.Picture = TReportObject::PictureMode::Stretch;
    photo.Geometry = QRectF(95, 0, 20, 25);
    TReportObject line;
    line.ObjectKind = TReportObject::Kind::Line;
    line.Geometry = QRectF(0, 5.5, 120, 0);
    line.Frame.Width = 0.5;
    line.Frame.Color = Qt::blue;
    TReportObject box;
    box.ObjectKind = TReportObject::Kind::Rect;
    box.Geometry = QRectF(-2, -1, 140, 8);
    box.Fill = QColor(Qt::yellow);
    box.Frame.Sides = TReportFrame::All;
    data.Objects << salary << photo << line << box;

    TReportBand& footer = t.AddBand(TReportBand::Kind::GroupFooter, 6);
    TReportObject subtotal;
    subtotal.Content = QStringLiteral("小计 [SUM(d0.Salary)]");
    subtotal.Geometry = QRectF(0, 0, 90, 6);
    footer.Objects << subtotal;

    TReportBand& pageFooter = t.AddBand(TReportBand::Kind::PageFooter, 6);
    pageFooter.PrintOnFirstPage = false;
    TReportObject pages;
    pages.Content = QStringLiteral("第 [Page#] 页 共 [TotalPages#] 页");
    pages.Geometry = QRectF(0, 0, 90, 6);
    pageFooter.Objects << pages;
    t.AddBand(TReportBand::Kind::ReportSummary, 5);
    return t;
}

QStringList AllTexts(const TReportDocument& doc)
{
    QStringList texts;
    for (int p = 0; p < doc.PageCount(); ++p)
        texts << QStringLiteral("-- page %1").arg(p + 1) << doc.PageTexts(p);
    return texts;
}

} // namespace

class TestReportTemplate : public QObject
{
    Q_OBJECT
private slots:
    // What the designer saves reads back as the same template and prints the same text.
    void savedTemplateLoadsAsTheSameReport()
    {
        const TReportTemplate original = RichTemplate();
        const QByteArray xml = TTemplateXml::Save(original);
        TReportTemplate loaded;
        QString error;
        QVERIFY2(TTemplateXml::Load(xml, &loaded, &error), qPrintable(error));
        QVERIFY(loaded == original);
        QCOMPARE(TTemplateXml::Save(loaded), xml);

        TMemoryTable table;
        table.Field(TFieldKind::WideString, QStringLiteral("Dept"))
            .Field(TFieldKind::Float, QStringLiteral("Salary"))
            .Row({QStringLiteral("人事部"), 1234.5})
            .Row({QStringLiteral("人事部"), 100})
            .Row({QStringLiteral("财务部"), 99.125});
        TReport first;
        first.SetTemplate(original);
        first.AddDataSets({table.Ptr()});
        first.SetVariable(QStringLiteral("u_Company"), QStringLiteral("示例公司"));
        TReport second;
        QVERIFY(second.LoadTemplate(first.SaveTemplate(), &error));
        second.AddDataSets({table.Ptr()});
        second.SetVariable(QStringLiteral("u_Company"), QStringLiteral("示例公司"));
        const QStringList texts = AllTexts(first.Prepare());
        QCOMPARE(AllTexts(second.Prepare()), texts);
        QVERIFY(texts.contains(QStringLiteral("1,234.50")));
        QVERIFY(texts.contains(QStringLiteral("小计 1334.5")));
    }

    void templateFileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("名册.") + QLatin1String(TTemplateXml::kFileExtension));
        QString error;
        QVERIFY2(TTemplateXml::SaveFile(RichTemplate(), path, &error), qPrintable(error));
        TReportTemplate loaded;
        QVERIFY2(TTemplateXml::LoadFile(path, &loaded, &error), qPrintable(error));
        QVERIFY(loaded == RichTemplate());
        QVERIFY(TTemplateXml::FileFilter().contains(QStringLiteral("*.qmr")));

        QVERIFY(!TTemplateXml::LoadFile(dir.filePath(QStringLiteral("没有.qmr")), &loaded, &error));
        QVERIFY(error.contains(QStringLiteral("没有.qmr")));
    }

    // A template row never designed holds no bytes: it is an empty report, not a fault.
    void emptyStoredTemplateIsAnEmptyReport()
    {
        TReport report;
        report.SetTemplate(RichTemplate());
        QString error;
        QVERIFY(report.LoadTemplate(QByteArray(), &error));
        QVERIFY(report.Template().IsEmpty());
        const TReportDocument doc = report.Prepare();
        QCOMPARE(doc.PageCount(), 1);
        QVERIFY(doc.PageTexts(0).isEmpty());
        QVERIFY(!doc.HasProblems());
    }

    void malformedTemplateGivesAMessage_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("not xml") << QByteArray("PK\x03\x04 binary junk") << QStringLiteral("格式错误");
        QTest::newRow("cut off") << QByteArray("<report><band kind=\"masterData\"><text x=\"1\"")
                                 << QStringLiteral("第 1 行");
        QTest::newRow("foreign root") << QByteArray("<html><body/></html>") << QStringLiteral("不是报表模板");
        QTest::newRow("band kind") << QByteArray("<report>\n<band kind=\"sideways\"/></report>")
                                   << QStringLiteral("sideways");
        QTest::newRow("number") << QByteArray("<report><band kind=\"pageHeader\" height=\"ten\"/></report>")
                                << QStringLiteral("height");
        QTest::newRow("colour")
            << QByteArray("<report><band kind=\"pageHeader\"><text><frame color=\"greenish\"/></text></band></report>")
            << QStringLiteral("greenish");
        QTest::newRow("alignment") << QByteArray(
                                          "<report><band kind=\"pageHeader\"><text align=\"middle\"/></band></report>")
                                   << QStringLiteral("middle");
        QTest::newRow("paper") << QByteArray("<report><page paper=\"A9\"/></report>") << QStringLiteral("A9");
        QTest::newRow("unclosed") << QByteArray("<report><band kind=\"pageHeader\"><text></band></report>")
                                  << QStringLiteral("格式错误");
    }
    void malformedTemplateGivesAMessage()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, fragment);
        TReportTemplate loaded = RichTemplate();
        QString error;
        QVERIFY(!TTemplateXml::Load(xml, &loaded, &error));
        QVERIFY2(error.contains(fragment), qPrintable(error));
        QVERIFY(loaded.IsEmpty());

        TReport report;
        QVERIFY(!report.LoadTemplate(xml, &error));
        QVERIFY(report.Template().IsEmpty());
        QCOMPARE(report.Prepare().PageCount(), 1);
    }

    // Newer programs may add elements and attributes; an older one reads what it knows.
    void unknownPartsAreSkipped()
    {
        const QByteArray xml = "<report version=\"9\" future=\"x\"><watermark text=\"机密\"/>"
                               "<band kind=\"masterData\" height=\"6\" dataset=\"d0\" columns=\"2\">"
                               "<barcode x=\"0\"/><text x=\"1\" y=\"0\" width=\"20\" height=\"6\" content=\"甲\" "
                               "rotation=\"90\"><shadow/><font size=\"12\"/></text></band></report>";
        TReportTemplate loaded;
        QString error;
        QVERIFY2(TTemplateXml::Load(xml, &loaded, &error), qPrintable(error));
        QCOMPARE(loaded.Bands.size(), 1);
        QCOMPARE(loaded.Bands[0].Objects.size(), 1);
        QCOMPARE(loaded.Bands[0].Objects[0].Content, QStringLiteral("甲"));
        QCOMPARE(loaded.Bands[0].Objects[0].Font.Size, 12.0);
    }

    // Values no page could hold are brought into range rather than trusted.
    void outlandishSizesAreBroughtIntoRange()
    {
        const QByteArray xml = "<report><page paper=\"Custom\" width=\"0.001\" height=\"1e300\" left=\"-5\" "
                               "top=\"900\" bottom=\"900\"/><band kind=\"masterData\" height=\"-4\">"
                               "<text width=\"-10\" height=\"1e9\"><font size=\"0\"/></text></band></report>";
        TReportTemplate loaded;
        QString error;
        QVERIFY2(TTemplateXml::Load(xml, &loaded, &error), qPrintable(error));
        QCOMPARE(loaded.Page.PageSize(), QSizeF(TReportPageSetup::kMinSide, TReportPageSetup::kMaxSide));
        QVERIFY(loaded.Page.PrintableRect().height() > 0);
        QCOMPARE(loaded.Bands[0].Height, 0.0);
        QCOMPARE(loaded.Bands[0].Objects[0].Geometry.width(), 0.0);
        QVERIFY(loaded.Bands[0].Objects[0].Font.Size >= 1);
        TReport report;
        report.SetTemplate(loaded);
        QVERIFY(report.Prepare().PageCount() >= 1);
    }
};

QTEST_MAIN(TestReportTemplate)
#include "tst_reporttemplate.moc"
