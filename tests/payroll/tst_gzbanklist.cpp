/*
 * Checks the bank payment list for one pay set and one month. The fixture has four employees in
 * two sets and two months. The tests open the list and compare its rows, the pay rounded to the
 * fen, the total and the people with no account. They also check the refusals for a missing set,
 * an impossible month or an unopened list, and the workbook and CSV the list writes with a total
 * row. WriteCsv on a list that was never opened throws.
 */
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TextUtils.h"
#include "exchange/TWorkbookReader.h"
#include "payroll/TgzBankList.h"
#include "payroll/TgzMonthSet.h"
#include "support/DataSetRows.h"
#include "support/TEngineTestCase.h"
#include "support/TTestPaySets.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One employee as the fixture stores him or her; set 1's list comes in code order, so codes A1 to
// A3 give the order 王芳, 李娜, 张伟.
struct Person
{
    const char* name;
    const char* code;
    const char* idCode;
    // A QVariant, so that a null value leaves 李娜's BankId empty in empjoin.
    QVariant bankId;
    // Pay set id written to gz_accountemp: 1 for three people, 2 for 刘洋 alone.
    int account;
    double pay; // in November
};

// 李娜 has no account number; 刘洋 is paid from the other set. File numbers are not in key
// order, and 李娜's pay has half a fen.
const QList<Person>& People()
{
    // Built once on the first call; each person's index plus one is the employee Id that Fixture
    // gives.
    static const QList<Person> people{
        {"张伟", "A3", "110101199003071234", QStringLiteral("6222020200112233445"), 1, 3456.78},
        {"王芳", "A1", "11010519851212002X", QStringLiteral("6217000010001234567"), 1, 12345.67},
        {"李娜", "A2", "440305199807150016", QVariant(), 1, 999.985},
        {"刘洋", "A0", "310104197001010011", QStringLiteral("6228480010000000001"), 2, 500.0},
    };
    return people;
}

// Set 1 (职员工资) and set 2 (临时工资), each with one item; months 2026-10 and 2026-11.
void Fixture()
{
    TDatabase& db = AppDatabase();
    for (int i = 0; i < People().size(); ++i) {
        const Person& p = People()[i];
        const int id = i + 1;
        db.ExecSql(QStringLiteral("insert into employee(Id, Name, IdCode) values (:Id, :Name, :IdCode)"),
                   {{QStringLiteral("Id"), id},
                    {QStringLiteral("Name"), QString::fromUtf8(p.name)},
                    {QStringLiteral("IdCode"), QString::fromLatin1(p.idCode)}});
        // The bank account number is stored in empjoin, not in employee; a null QVariant stores no
        // account.
        db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code, BankId) values (:Id, :Code, :BankId)"),
                   {{QStringLiteral("Id"), id},
                    {QStringLiteral("Code"), QString::fromLatin1(p.code)},
                    {QStringLiteral("BankId"), p.bankId}});
    }
    // Added in this order, the tests open them as sets 1 and 2.
    for (const char* name : {"职员工资", "临时工资"})
        TTestPaySets::Add(QString::fromUtf8(name), {{"基本工资"}});
    for (int i = 0; i < People().size(); ++i)
        db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) values (:AccountId, :EmpId)"),
                   {{QStringLiteral("AccountId"), People()[i].account}, {QStringLiteral("EmpId"), i + 1}});
    TgzMonthSet::CreateMonth(2026, 10);
    TgzMonthSet::CreateMonth(2026, 11);
    // Every month row, October's included, gets a pay of 1, so October's set-1 list totals 3;
    // November's rows are overwritten below.
    db.ExecSql(QStringLiteral("update gz_monthemp set MonthPayment=1"));
    for (int i = 0; i < People().size(); ++i)
        db.ExecSql(QStringLiteral("update gz_monthemp set MonthPayment=:Pay where EmpId=:EmpId and MonthId=(select "
                                  "Id from gz_month where YearX=2026 and MonthX=11)"),
                   {{QStringLiteral("Pay"), People()[i].pay}, {QStringLiteral("EmpId"), i + 1}});
}

} // namespace

class TestGzBankList : public TEngineTestCase
{
    Q_OBJECT
public:
    // Hands Fixture to the base class, which sets up the data the tests read.
    TestGzBankList() : TEngineTestCase(Fixture) {}

private slots:
    void listsTheSetsMonth()
    {
        TgzBankList list;
        // Open returns the number of rows it loaded; 刘洋, who is in set 2, is left out.
        QCOMPARE(list.Open(1, 2026, 11), 3);
        QCOMPARE(list.Count(), 3);
        // Rows come in employee code order (A1, A2, A3), not in the order they were inserted.
        QCOMPARE(ColumnTexts(list.DataSet(), QStringLiteral("Name")),
                 (QStringList{QStringLiteral("王芳"), QStringLiteral("李娜"), QStringLiteral("张伟")}));
        QCOMPARE(ColumnTexts(list.DataSet(), QStringLiteral("IdCode")),
                 (QStringList{QStringLiteral("11010519851212002X"), QStringLiteral("440305199807150016"),
                              QStringLiteral("110101199003071234")}));
        QCOMPARE(
            ColumnTexts(list.DataSet(), QStringLiteral("BankId")),
            (QStringList{QStringLiteral("6217000010001234567"), QString(), QStringLiteral("6222020200112233445")}));
        const TField* pay = list.FieldByName(QStringLiteral("Pay"));
        QCOMPARE(pay->Decimals(), 2);
        QCOMPARE(pay->DisplayLabel(), QStringLiteral("实发"));
        // 李娜's stored 999.985 is held in the list as 999.99.
        QCOMPARE(list.DataSet().Value(1, pay->Index()).toDouble(), 999.99); // to the fen
        QCOMPARE(list.WithoutAccount(), QStringList{QStringLiteral("李娜")});
        // The total sums the rounded pays: 12345.67 + 999.99 + 3456.78 = 16802.44, where the
        // unrounded 999.985 would give 16802.435.
        QCOMPARE(list.Total(), 16802.44);

        // The other set's sheet; and October.
        QCOMPARE(list.Open(2, 2026, 11), 1);
        QCOMPARE(ColumnTexts(list.DataSet(), QStringLiteral("Name")), QStringList{QStringLiteral("刘洋")});
        QCOMPARE(list.Total(), 500.0);
        QVERIFY(list.WithoutAccount().isEmpty());
        // October still has the fixture's pay of 1 for each of three people.
        QCOMPARE(list.Open(1, 2026, 10), 3);
        QCOMPARE(list.Total(), 3.0);
    }

    void refusesMissingSetOrMonth()
    {
        TgzBankList list;
        // Returns the message of the TQmError that Open throws, or an empty string when Open
        // succeeds.
        auto refusal = [&](int account, int year, int month) {
            try {
                list.Open(account, year, month);
            } catch (const TQmError& e) {
                return e.Message();
            }
            return QString();
        };
        QCOMPARE(refusal(9, 2026, 11), QStringLiteral("该工资帐套不存在"));
        // Set 1 exists, but no December month was created.
        QCOMPARE(refusal(1, 2026, 12), QStringLiteral("2026年12月工资表不存在"));
        QCOMPARE(refusal(1, 2026, 13), QStringLiteral("月份必须在1到12之间"));
        // A list that was never opened refuses to write.
        QVERIFY_THROWS_EXCEPTION(TQmError, TgzBankList().WriteCsv(QStringLiteral("unused.csv")));
    }

    void writesWorkbookAndCsvWithTotal()
    {
        TgzBankList list;
        list.Open(1, 2026, 11);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        // Numbers stay text cells as written; pays are number cells.
        const QString xlsx = dir.filePath(QStringLiteral("代发工资.xlsx"));
        list.WriteXlsx(xlsx);
        const TWorkbookSheet sheet = TWorkbookReader::Read(xlsx).Sheet(0);
        QCOMPARE(sheet.Columns, (QStringList{QStringLiteral("姓名"), QStringLiteral("身份证号"),
                                             QStringLiteral("工资帐号"), QStringLiteral("实发")}));
        // Three people plus the total row.
        QCOMPARE(sheet.Rows.size(), 4);
        const QVariantList first = sheet.Rows[0];
        // The identity code stays a text cell, so its trailing X and all 18 characters are kept.
        QCOMPARE(first[1].typeId(), QMetaType::QString);
        QCOMPARE(first[1].toString(), QStringLiteral("11010519851212002X"));
        QCOMPARE(first[2].toString(), QStringLiteral("6217000010001234567"));
        QCOMPARE(first[3].typeId(), QMetaType::Double);
        QCOMPARE(first[3].toDouble(), 12345.67);
        QCOMPARE(sheet.Rows[2][1].typeId(), QMetaType::QString);
        QCOMPARE(sheet.Rows[2][1].toString(), QStringLiteral("110101199003071234"));
        // 李娜 has no account, so her account cell is empty.
        QVERIFY(sheet.Rows[1][2].isNull());
        const QVariantList total = sheet.Rows[3];
        QCOMPARE(total[0].toString(), QStringLiteral("合计 3 人"));
        QVERIFY(total[1].isNull() && total[2].isNull());
        QCOMPARE(total[3].typeId(), QMetaType::Double);
        QCOMPARE(total[3].toDouble(), 16802.44);

        // UTF-8 text after its byte-order mark, a line per row, pays without thousands separators.
        const QString csv = dir.filePath(QStringLiteral("代发工资.csv"));
        list.WriteCsv(csv);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Every line ends in CRLF, the last one too, so the split leaves a final empty string;
        // 李娜's missing account shows as two commas side by side.
        QCOMPARE(QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n")),
                 (QStringList{QStringLiteral("姓名,身份证号,工资帐号,实发"),
                              QStringLiteral("王芳,11010519851212002X,6217000010001234567,12345.67"),
                              QStringLiteral("李娜,440305199807150016,,999.99"),
                              QStringLiteral("张伟,110101199003071234,6222020200112233445,3456.78"),
                              QStringLiteral("合计 3 人,,,16802.44"), QString()}));
    }
};

QTEST_GUILESS_MAIN(TestGzBankList)
#include "tst_gzbanklist.moc"
