/*
 * Runs a tax year for one employee through the ready-made pay set. For each month it creates the
 * month, copying the one before after January, then fills the input items, recalculates and saves
 * the sheet. It then checks the stored income tax against values computed by hand, the gross and
 * net pay, and that the month's MonthPayment equals the net pay. Months are created in calendar
 * order because each copy needs the month before it.
 */
#include "data/TDatabase.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/TgzMonthSet.h"
#include "payroll/TgzReadySet.h"
#include "support/StoredValues.h"
#include "support/TEngineTestCase.h"
#include "support/TRecordingMessageHandler.h"

#include <QSqlQuery>
#include <QTest>

// The ready set's income tax by the cumulative withholding method, a year of one employee
// against the tax computed by hand.
class TestGzIncomeTax : public TEngineTestCase
{
    Q_OBJECT
private slots:
    void twelveMonthsOfOneEmployee()
    {
        // Records Qt messages so that the end of the test can require that none was logged.
        TRecordingMessageHandler messages;
        TDatabase& db = AppDatabase();
        const RgzAccount account = TgzReadySet::Create();
        // The ready set comes with 13 items.
        QCOMPARE(TgzAccountfieldsSet::ItemsOf(db, account.Id).size(), 13);
        db.ExecSql(QStringLiteral("insert into employee(Id, Name) values (1, '邱瑶慧')"));
        db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code) values (1, 'A1')"));
        db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) values (%1, 1)").arg(account.Id));

        // Gross pay 20,000 a month (insurance 10.5 %: 2,100; fund 1,000; special deductions
        // 2,000): taxable 9,900 a month. March pays 3,000 (taxable -5,315), December a bonus
        // of 100,000 (gross 120,000, taxable 99,400). The year's taxable income crosses into
        // 10 % in June and into 20 % in December.
        const double expectedTax[] = {297.0, 297.0, 0.0,   137.55, 297.0, 869.95,
                                      990.0, 990.0, 990.0, 990.0,  990.0, 14848.5};
        // June: the cumulative taxable income is 5 × 9900 − 5315 = 44185, taxed 44185 × 10 % −
        // 2520 = 1898.5, less the 1028.55 already withheld, giving 869.95. March: 14485 × 3 % =
        // 434.55 is below the 594 already withheld, so its tax is 0.
        for (int month = 1; month <= 12; ++month) {
            // From February on, each month is a copy of the month before.
            TgzMonthSet::CreateMonth(2026, month, month > 1);
            TgzAccountableSet sheet(account);
            // The single member gives a single row.
            QCOMPARE(sheet.OpenMonth(2026, month, false), 1);
            auto set = [&](const char* label, double value) {
                for (const RgzAccountfield& item : sheet.Items())
                    if (item.FieldLabel == QString::fromUtf8(label))
                        sheet.DataSet().SetValue(0, sheet.FieldByName(item.FieldName())->Index(), value);
            };
            set("基本工资", month == 3 ? 3000.0 : 12000.0);
            set("岗位工资", month == 3 ? 0.0 : 8000.0);
            set("绩效奖金", month == 12 ? 100000.0 : 0.0);
            set("住房公积金", 1000.0);
            set("专项附加扣除", 2000.0);
            // Computes row 0's formula items from the values just set, before saving.
            sheet.RecalcRow(0);
            sheet.SaveSheet();
            // Reads item column f<id> of the set's table for this month; only 2026 exists, so
            // MonthX picks one row.
            const QString item = QStringLiteral("select d.f%1 from %2 d, gz_monthemp me, gz_month m where "
                                                "d.MonthempId=me.Id and me.MonthId=m.Id and m.MonthX=%3");
            auto stored = [&](const char* label) {
                for (const RgzAccountfield& it : sheet.Items())
                    if (it.FieldLabel == QString::fromUtf8(label))
                        return StoredValue(item.arg(it.Id).arg(account.Acountable).arg(month)).toDouble();
                // −1 when no item has the label, which makes the comparisons fail.
                return -1.0;
            };
            QVERIFY2(qAbs(stored("个人所得税") - expectedTax[month - 1]) < 0.001,
                     qPrintable(QStringLiteral("%1月: %2").arg(month).arg(stored("个人所得税"))));
            const double gross = month == 3 ? 3000.0 : (month == 12 ? 120000.0 : 20000.0);
            QCOMPARE(stored("应发工资"), gross);
            // Net pay is gross pay less the three insurances, the 1,000 housing fund and the
            // month's tax.
            QCOMPARE(stored("实发工资"), gross - stored("养老保险") - stored("医疗保险") - stored("失业保险") - 1000.0 -
                                             expectedTax[month - 1]);
            // The set's net pay item is the month's 实发, which the bank list pays.
            QCOMPARE(StoredValue(QStringLiteral("select me.MonthPayment from gz_monthemp me, gz_month m where "
                                                "me.MonthId=m.Id and m.MonthX=%1")
                                     .arg(month))
                         .toDouble(),
                     stored("实发工资"));
        }
        QVERIFY2(messages.Messages().isEmpty(), qPrintable(messages.Messages().join('|')));
    }
};

QTEST_GUILESS_MAIN(TestGzIncomeTax)
#include "tst_gzincometax.moc"
