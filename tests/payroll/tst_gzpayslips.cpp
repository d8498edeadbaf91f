#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzAmountInWords.h"
#include "payroll/TgzMonthSet.h"
#include "payroll/TgzPaySlips.h"
#include "payroll/TgzReadySet.h"
#include "reports/TRep.h"
#include "reports/TReport.h"
#include "reports/TReportDocument.h"
#include "reports/TTemplateXml.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Pay slips of the ready set: the items with a value, the month and the year to date, the
// net pay in figures and capitals; strips several to a page, or a page each, or a PDF each.
class TestGzPaySlips : public TEngineTestCase
{
    Q_OBJECT
private slots:
    void slipsOfTwoMonths()
    {
        TRecordingMessageHandler messages;
        TDatabase& db = AppDatabase();
        const RgzAccount account = TgzReadySet::Create();
        for (int id : {1, 2}) {
            db.ExecSql(QStringLiteral("insert into employee(Id, Name) values (%1, '%2')")
                           .arg(id)
                           .arg(id == 1 ? QStringLiteral("邱瑶慧") : QStringLiteral("付林凯")));
            db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code) values (%1, 'A%1')").arg(id));
            db.ExecSql(
                QStringLiteral("insert into gz_accountemp(AccountId, EmpId) values (%1, %2)").arg(account.Id).arg(id));
        }
        for (int month : {1, 2}) {
            TgzMonthSet::CreateMonth(2026, month, month > 1);
            TgzAccountableSet sheet(account);
            sheet.OpenMonth(2026, month, false);
            for (int row = 0; row < 2; ++row) {
                sheet.DataSet().SetValue(row, sheet.FieldByName(sheet.Items()[0].FieldName())->Index(),
                                         row == 0 ? 12345.67 : 8000.0);
                sheet.RecalcRow(row);
            }
            sheet.SaveSheet();
        }
        TgzPaySlips slips;
        QCOMPARE(slips.Open(account, 2026, 2), 2);
        const TDataSet& rows = slips.Slips().DataSet();
        auto value = [&](int row, const char* field) {
            return rows.Value(row, rows.FieldByName(QLatin1String(field))->Index());
        };
        QCOMPARE(value(0, "Name").toString(), QStringLiteral("邱瑶慧"));
        QCOMPARE(value(0, "Item").toString(), QStringLiteral("基本工资")); // items without a value are left off
        QCOMPARE(value(0, "Amount").toDouble(), 12345.67);
        QCOMPARE(value(0, "YearToDate").toDouble(), 24691.34);
        const double net = value(0, "NetPay").toDouble();
        QVERIFY(net > 0);
        QCOMPARE(value(0, "NetPayWords").toString(), TgzAmountInWords::Capitals(net));
        for (int row = 0; row < rows.RecordCount(); ++row)
            QVERIFY(value(row, "Item").toString() != QStringLiteral("岗位工资"));

        // Strips share a page; a slip a page gives a page each.
        for (bool onePerPage : {false, true}) {
            TReport report;
            report.SetTemplate(TgzPaySlips::SlipTemplate(onePerPage));
            report.AddDataSets({&rows});
            const TReportDocument doc = report.Prepare();
            QCOMPARE(doc.PageCount(), onePerPage ? 2 : 1);
            const QString text = doc.PageTexts(0).join(QLatin1Char('|'));
            QVERIFY2(text.contains(QStringLiteral("工资条  2026年2月")) && text.contains(QStringLiteral("12,345.67")) &&
                         text.contains(TgzAmountInWords::Capitals(net)),
                     qPrintable(text));
        }

        // A PDF for each employee, named by file number, name and month, in the layout the
        // designer left for a slip a page (the default one until then).
        QCOMPARE(TgzPaySlips::PageTemplate().Title, TgzPaySlips::SlipTemplate(true).Title);
        TReportTemplate designed = TgzPaySlips::SlipTemplate(true);
        designed.Title = QStringLiteral("本公司工资条");
        TRep::AddTemplate(QStringLiteral("工资条"), TgzPaySlips::kPageGroup, TTemplateXml::Save(designed));
        QCOMPARE(TgzPaySlips::PageTemplate().Title, QStringLiteral("本公司工资条"));
        QTemporaryDir dir;
        QCOMPARE(slips.WritePdfs(TgzPaySlips::PageTemplate(), dir.path()), 2);
        QFile pdf(QDir(dir.path()).filePath(QStringLiteral("A1-邱瑶慧-2026年2月.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
    }
};

QTEST_MAIN(TestGzPaySlips)
#include "tst_gzpayslips.moc"
