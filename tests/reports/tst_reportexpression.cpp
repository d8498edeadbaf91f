/*
 * Checks how a prepared report fills its text objects: bracketed expressions for data-set fields,
 * variables, line and page numbers, report totals and the criteria line, the display formats
 * applied to them, and how faults are reported. MakeReport binds m_rows as d0 and m_criteria as
 * d1, sets two variables and fixes the clock. Prepare then lays out a TReportDocument, and
 * RowTexts collects its master-data text primitives in page order. The last slot calls
 * TValueFormat::Apply directly on single values.
 */
#include "reports/TReport.h"
#include "reports/TReportExpression.h"
#include "reports/TValueFormat.h"
#include "security/TOperator.h"
#include "settings/TCompany.h"
#include "support/TMemoryTable.h"
#include "support/TRecordingMessageHandler.h"

#include <QTest>

namespace {

// A report whose master band runs over d0 and prints one text object per row.
TReportTemplate OneTextPerRow(const QString& text, const QString& format = QString())
{
    TReportTemplate t;
    // The band's data set is not set here. The rows below expect it to run over d0, and the
    // single-print slots clear it.
    TReportBand& band = t.AddBand(TReportBand::Kind::MasterData, 6);
    TReportObject o;
    o.Content = text;
    o.DisplayFormat = format;
    o.Geometry = QRectF(0, 0, 180, 6);
    band.Objects << o;
    return t;
}

QStringList RowTexts(const TReportDocument& doc)
{
    // Only text primitives of master-data bands are kept, page after page, giving one entry per
    // printed row.
    QStringList texts;
    for (const TReportPage& page : doc.Pages)
        for (const TReportPrimitive& p : page.Primitives)
            if (p.Band == TReportBand::Kind::MasterData && p.PrimitiveKind == TReportPrimitive::Kind::Text)
                texts << p.Text;
    return texts;
}

} // namespace

class TestReportExpression : public QObject
{
    Q_OBJECT

    TMemoryTable m_rows;
    TMemoryTable m_criteria;

    TReport MakeReport(const TReportTemplate& t)
    {
        TReport report;
        report.SetTemplate(t);
        // The list order fixes the names: the first data set is d0 and the second is d1.
        report.AddDataSets({m_rows.Ptr(), m_criteria.Ptr()});
        report.SetVariable(QStringLiteral("u_Company"), QStringLiteral("东方人力有限公司"));
        // An empty value, which prints later as a single space.
        report.SetVariable(QStringLiteral("u_Fax"), QString());
        // A fixed clock makes [Date] [Time] print the same date and time on every row.
        report.Data().SetNow(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 6)));
        return report;
    }

private slots:
    void initTestCase()
    {
        // Three rows. The last has only a name, so every formatted row expects empty text for it,
        // and COUNT(d0.Salary) skips it.
        m_rows.Field(TFieldKind::WideString, QStringLiteral("Name"), QStringLiteral("姓名"))
            .Field(TFieldKind::Float, QStringLiteral("Salary"), QStringLiteral("工资"))
            .Field(TFieldKind::Date, QStringLiteral("JoinDate"), QStringLiteral("入职日期"))
            .Field(TFieldKind::Boolean, QStringLiteral("Married"))
            .Row({QStringLiteral("张一"), 12345.675, QDate(2001, 2, 3), true})
            .Row({QStringLiteral("李人"), -0.004, QDate(2010, 12, 31), false})
            .Row({QStringLiteral("王门"), QVariant(), QVariant(), QVariant()});
        // One criteria row, which every d0 row reads. The empty Sex, the false OnlyActive and the
        // Hidden field are all absent from the expected FIELDS(d1) line.
        m_criteria.Field(TFieldKind::WideString, QStringLiteral("DeptName"), QStringLiteral("部门"))
            .Field(TFieldKind::WideString, QStringLiteral("Sex"), QStringLiteral("性别"))
            .Field(TFieldKind::Date, QStringLiteral("From"), QStringLiteral("入职起"))
            .Field(TFieldKind::Boolean, QStringLiteral("OnlyActive"), QStringLiteral("只含在职"))
            .Field(TFieldKind::WideString, QStringLiteral("Hidden"), QStringLiteral("内部"), -1, false)
            .Inserting({QStringLiteral("人事部"), QString(), QDate(2020, 1, 1), false, QStringLiteral("x")});
    }

    void textsOfEveryRow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("field") << "[d0.Name]"
                               << "" << QStringList{"张一", "李人", "王门"};
        QTest::newRow("field name in any case") << "[D0.nAmE]"
                                                << "" << QStringList{"张一", "李人", "王门"};
        QTest::newRow("text around") << "姓名: [d0.Name]。"
                                     << "" << QStringList{"姓名: 张一。", "姓名: 李人。", "姓名: 王门。"};
        QTest::newRow("criteria row") << "[d1.DeptName]/[d1.From]"
                                      << ""
                                      << QStringList{"人事部/2020-01-01", "人事部/2020-01-01", "人事部/2020-01-01"};
        QTest::newRow("variable") << "[u_Company]"
                                  << "" << QStringList(3, "东方人力有限公司");
        QTest::newRow("empty variable prints one space") << "传真:[u_Fax]|"
                                                         << "" << QStringList(3, "传真: |");
        // -0.004 rounds to zero and prints without its minus sign; the missing third salary prints
        // nothing.
        QTest::newRow("number format") << "[d0.Salary]"
                                       << ",0.00" << QStringList{"12,345.68", "0.00", ""};
        // Optional decimals drop trailing zeros, so zero prints as 0; the text around the pattern
        // is kept.
        QTest::newRow("optional decimals") << "[d0.Salary]"
                                           << "¥0.## 元" << QStringList{"¥12345.68 元", "¥0 元", ""};
        QTest::newRow("plain number") << "[d0.Salary]"
                                      << "" << QStringList{"12345.675", "-0.004", ""};
        QTest::newRow("date format") << "[d0.JoinDate]"
                                     << "yyyy年M月d日" << QStringList{"2001年2月3日", "2010年12月31日", ""};
        QTest::newRow("truth format") << "[d0.Married]"
                                      << "已婚;未婚" << QStringList{"已婚", "未婚", ""};
        QTest::newRow("line and page") << "[Line#]/[Page#]"
                                       << "" << QStringList{"1/1", "2/1", "3/1"};
        QTest::newRow("date and time") << "[Date] [Time]"
                                       << "" << QStringList(3, "2024-03-09 14:05:06");
        // COUNT() counts all three rows, and COUNT(d0.Salary) only the two non-null salaries. SUM
        // is 12345.675 - 0.004 = 12345.671. The totals cover the whole report, so every row prints
        // the same values.
        QTest::newRow("report totals") << "[COUNT()] [SUM(d0.Salary)] [COUNT(d0.Salary)] [MAX(d0.JoinDate)]"
                                       << "" << QStringList(3, "3 12345.671 2 2010-12-31");
        QTest::newRow("criteria line") << "[FIELDS(d1)]"
                                       << "" << QStringList(3, "部门：人事部  入职起：2020-01-01");
        // A doubled bracket prints one literal bracket, and its contents are not evaluated.
        QTest::newRow("escaped brackets") << "[[d0.Name]] [[x]]"
                                          << "" << QStringList(3, "[d0.Name] [x]");
    }
    void textsOfEveryRow()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QStringList, expected);
        const TReportDocument doc = MakeReport(OneTextPerRow(text, format)).Prepare();
        QCOMPARE(RowTexts(doc), expected);
        // A report with valid expressions must leave no problems on the document.
        QVERIFY2(!doc.HasProblems(), qPrintable(doc.ProblemMessage()));
    }

    // A fault prints the marker where it is and is described once, after the layout.
    void faultsPrintAMarker_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("problem");
        // Each row gives the text printed with the marker in place of the faulty part, and a piece
        // of the problem text expected.
        QTest::newRow("missing field") << "a[d0.Nmae]b"
                                       << "a#错误b"
                                       << "数据集 d0 没有字段 Nmae";
        QTest::newRow("missing data set") << "[d7.Name]"
                                          << "#错误"
                                          << "没有数据集 d7";
        QTest::newRow("unknown variable") << "[u_Boss]"
                                          << "#错误"
                                          << "未知的变量 u_Boss";
        QTest::newRow("unclosed") << "x [d0.Name"
                                  << "x #错误"
                                  << "缺少右方括号";
        QTest::newRow("empty brackets") << "[]"
                                        << "#错误"
                                        << "没有表达式";
        QTest::newRow("sum without field") << "[SUM()]"
                                           << "#错误"
                                           << "SUM 需要一个字段";
        QTest::newRow("unknown function") << "[MEDIAN(d0.Salary)]"
                                          << "#错误"
                                          << "未知的函数 MEDIAN";
        QTest::newRow("garbage") << "[1 + + 2]"
                                 << "#错误"
                                 << "无法识别";
        // The valid part still prints; only the faulty one is replaced by the marker.
        QTest::newRow("good and bad together") << "[d0.Name]:[d0.Bad]"
                                               << "张一:#错误"
                                               << "没有字段 Bad";
    }
    void faultsPrintAMarker()
    {
        QFETCH(QString, text);
        QFETCH(QString, printed);
        QFETCH(QString, problem);
        // Records messages so the slot can see when one is shown.
        TRecordingMessageHandler messages;
        const TReportDocument doc = MakeReport(OneTextPerRow(text)).Prepare();
        QCOMPARE(RowTexts(doc).value(0), printed);
        QCOMPARE(doc.Problems.size(), 1); // the fault of three rows is told once
        QVERIFY2(doc.Problems[0].contains(problem), qPrintable(doc.Problems[0]));
        QVERIFY(messages.Messages().isEmpty()); // nothing was shown while laying out

        // PrepareAndReport shows the collected problem as one message after the layout.
        MakeReport(OneTextPerRow(text)).PrepareAndReport();
        QCOMPARE(messages.Messages().size(), 1);
        QVERIFY(messages.Last().contains(doc.Problems[0]));
    }

    void variables()
    {
        TReport report;
        report.SetVariable(QStringLiteral("Title"), QStringLiteral("名单"));
        // An empty name is ignored, and an empty value is stored as one space.
        report.SetVariable(QString(), QStringLiteral("ignored"));
        report.SetVariable(QStringLiteral("Empty"), QString());
        // Names match regardless of case.
        QCOMPARE(report.Variable(QStringLiteral("title")), QStringLiteral("名单"));
        QCOMPARE(report.Variable(QStringLiteral("Empty")), QStringLiteral(" "));
        QVERIFY(!report.Data().HasVariable(QString()));
        report.SetTemplate(OneTextPerRow(QStringLiteral("[TITLE]")));
        // Template() is editable here, so clearing the data set changes the report's own template.
        report.Template().Bands[0].DataSet.clear(); // a band without data prints once
        QCOMPARE(RowTexts(report.Prepare()), QStringList{QStringLiteral("名单")});
    }

    // The program's variables come from the company profile and the operator logged in.
    void programVariables()
    {
        // SetProgramVariables reads these shared profile and operator objects; the cleared fax
        // later prints as a space.
        CompanyProfile().CompanyName = QStringLiteral("东方人力有限公司");
        CompanyProfile().Tel = QStringLiteral("010-12345678");
        CompanyProfile().Fax.clear();
        CompanyProfile().Address = QStringLiteral("北京市长安街1号");
        CompanyProfile().Zip = QStringLiteral("100000");
        CurrentOperator().LoginId = QStringLiteral("小王");
        TReport report;
        report.SetProgramVariables();
        report.SetTemplate(
            OneTextPerRow(QStringLiteral("[u_Company]|[u_Tel]|[u_Fax]|[u_Address]|[u_Zip]|[u_Operator]")));
        report.Template().Bands[0].DataSet.clear();
        QCOMPARE(RowTexts(report.Prepare()),
                 QStringList{QStringLiteral("东方人力有限公司|010-12345678| |北京市长安街1号|100000|小王")});
    }

    void valueFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped") << QVariant(1234567.891) << ",0.00"
                                 << "1,234,567.89";
        QTest::newRow("negative grouped") << QVariant(-1234.5) << "#,##0.0"
                                          << "-1,234.5";
        // -0.001 rounds to 0.00 and loses its sign.
        QTest::newRow("rounds away the sign") << QVariant(-0.001) << "0.00"
                                              << "0.00";
        QTest::newRow("integer") << QVariant(42) << "0.00"
                                 << "42.00";
        // Text holding a number is trimmed and formatted as that number; text that is not a number
        // is printed unchanged.
        QTest::newRow("number in text") << QVariant(QStringLiteral(" 7.5 ")) << "0.0"
                                        << "7.5";
        QTest::newRow("text is kept") << QVariant(QStringLiteral("无")) << "0.00"
                                      << "无";
        // With no decimals, 2.5 rounds up to 3.
        QTest::newRow("no decimals") << QVariant(2.5) << ",0"
                                     << "3";
        // 1.005 is stored slightly below itself in binary, yet it is expected to round as written,
        // to 1.01. 999999.996 carries into a new digit group.
        QTest::newRow("rounds as it reads") << QVariant(1.005) << "0.00"
                                            << "1.01";
        QTest::newRow("carries") << QVariant(999999.996) << ",0.00"
                                 << "1,000,000.00";
        // 0.1 + 0.2 is not exactly 0.3 in binary, yet with no format it prints as 0.3.
        QTest::newRow("float dust") << QVariant(0.1 + 0.2) << ""
                                    << "0.3";
        QTest::newRow("date") << QVariant(QDate(2024, 1, 5)) << "yyyy-MM-dd"
                              << "2024-01-05";
        QTest::newRow("date time") << QVariant(QDateTime(QDate(2024, 1, 5), QTime(8, 30))) << ""
                                   << "2024-01-05 08:30:00";
        // A date-time at exactly midnight prints as a date only, while the 08:30 row prints its
        // time too.
        QTest::newRow("midnight is a date") << QVariant(QDate(2024, 1, 5).startOfDay()) << ""
                                            << "2024-01-05";
        QTest::newRow("null") << QVariant() << ",0.00"
                              << "";
    }
    void valueFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(TValueFormat::Apply(value, format), expected);
    }
};

QTEST_MAIN(TestReportExpression)
#include "tst_reportexpression.moc"
