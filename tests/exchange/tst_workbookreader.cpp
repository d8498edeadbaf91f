// Workbooks made by an independent tool (Python's openpyxl and xlwt, and Python's zipfile
// with XML written by hand for what openpyxl does not write) are read back and every value
// checked with its type.
#include "data/TQmError.h"
#include "exchange/TIsolatedXlsReader.h"
#include "exchange/TWorkbookReader.h"
#include "exchange/TWorkbookSheetBuilder.h"
#include "exchange/TXlsxReader.h"
#include "exchange/WorkbookScript.h"

#include "support/ColumnRows.h"
#include "support/TPythonRunner.h"
#include "support/TestBytes.h"
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Under AddressSanitizer memory is counted differently (shadow memory, a quarantine of freed
// blocks) and its allocator does not take an address-space limit: the bounds are checked in
// the normal build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// A line of /proc/self/status in KiB (VmRSS, VmHWM, VmSize).
qint64 StatusKb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// What reading a workbook came to in a child process: the error's message or the first
// sheet's size, and by how much the child's resident memory grew at its peak.
struct TBoundedRead
{
    QString Answer;
    qint64 PeakGrowthMb = -1;
};

// Reads the file in a forked child whose address space may grow by at most limitMb, so that
// a reader that swells fails with bad_alloc in the child instead of swamping the machine.
TBoundedRead ReadInBoundedChild(const QString& fileName, qint64 limitMb)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const qint64 startKb = StatusKb("VmRSS:");
        const rlim_t limit = rlim_t(StatusKb("VmSize:") + limitMb * 1024) * 1024;
        const rlimit bound{limit, limit};
        if (!kSanitized)
            setrlimit(RLIMIT_AS, &bound);
        QString answer;
        try {
            const TWorkbookReader book = TWorkbookReader::Read(fileName);
            answer =
                QStringLiteral("%1 rows, %2 columns").arg(book.Sheet(0).Rows.size()).arg(book.Sheet(0).Columns.size());
        } catch (const TQmError& e) {
            answer = e.Message();
        } catch (const std::bad_alloc&) {
            answer = QStringLiteral("bad_alloc");
        }
        const QByteArray out = QByteArray::number((StatusKb("VmHWM:") - startKb) / 1024) + '\n' + answer.toUtf8();
        const ssize_t written = write(channel[1], out.constData(), size_t(out.size()));
        _exit(written == out.size() ? 0 : 1);
    }
    close(channel[1]);
    QByteArray got;
    char buffer[4096];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        got.append(buffer, n);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const qsizetype newline = got.indexOf('\n');
    if (newline < 0)
        return {QStringLiteral("child ended without an answer (status %1)").arg(status), -1};
    return {QString::fromUtf8(got.mid(newline + 1)), got.left(newline).toLongLong()};
}

// How many of this process's descriptors are open on the file (Linux).
int DescriptorsOn(const QString& fileName)
{
    const QString target = QFileInfo(fileName).canonicalFilePath();
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
        if (!target.isEmpty() && fd.symLinkTarget() == target)
            ++count;
    }
    return count;
}

} // namespace

class TestWorkbookReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QByteArray errors;
        for (const auto& [name, script] :
             {std::pair{"make.py", kMakeWorkbooks}, {"hostile.py", kMakeHostileWorkbooks}}) {
            QVERIFY(WriteFile(Path(QLatin1String(name)), script));
            QVERIFY2(TPythonRunner::Run(Path(QLatin1String(name)), {}, m_dir.path(), &errors), errors.constData());
        }
    }

    // The same sheet written by openpyxl and by xlwt reads the same: sheet list, header names,
    // typed values, sparse cells and an empty row left out.
    void people_data()
    {
        AddColumnRows<QString>("file", {{"xlsx", QStringLiteral("people.xlsx")},
                                        {"xls", QStringLiteral("people.xls")},
                                        {"xlsx 1904", QStringLiteral("mac.xlsx")},
                                        {"xls 1904", QStringLiteral("mac.xls")}});
    }
    void people()
    {
        QFETCH(QString, file);
        const TWorkbookReader book = TWorkbookReader::Read(Path(file));
        QCOMPARE(book.SheetNames(), (QStringList{QStringLiteral("人员"), QStringLiteral("部门")}));
        QCOMPARE(book.SheetCount(), 2);
        QCOMPARE(DescriptorsOn(Path(file)), 0);

        const TWorkbookSheet& people = book.Sheet(0);
        QCOMPARE(people.Name, QStringLiteral("人员"));
        QCOMPARE(people.Columns,
                 (QStringList{QStringLiteral("姓名"), QStringLiteral("身份证号"), QStringLiteral("出生日期"),
                              QStringLiteral("打卡"), QStringLiteral("F5"), QStringLiteral("工资"),
                              QStringLiteral("备注"), QStringLiteral("长号"), QStringLiteral("姓名1")}));
        QCOMPARE(people.SheetRows, (QList<int>{2, 4}));
        QCOMPARE(people.Rows.size(), 2);
        const QVariantList& first = people.Rows[0];
        QCOMPARE(first.size(), people.Columns.size());
        QCOMPARE(first[0], QVariant(QStringLiteral("张三")));
        // An identity number kept as text keeps all 18 digits.
        QCOMPARE(first[1], QVariant(QStringLiteral("110101199001011234")));
        QCOMPARE(first[2], QVariant(QDate(1990, 1, 1)));
        QCOMPARE(first[3], QVariant(QDateTime(QDate(2020, 3, 1), QTime(8, 30))));
        QCOMPARE(first[4], QVariant(42.0));
        QCOMPARE(first[5], QVariant(3500.5));
        // Text that looks like a date stays text.
        QCOMPARE(first[6], QVariant(QStringLiteral("2020-01-05")));
        // A long number stays a number (its last digits are gone already in the file).
        QCOMPARE(first[7].typeId(), int(QMetaType::Double));
        QVERIFY(qFuzzyCompare(first[7].toDouble(), 123456789012345678.0));
        // Rich-text runs joined, the phonetic run left out.
        QCOMPARE(first[8], QVariant(QStringLiteral("张三")));

        const QVariantList& second = people.Rows[1];
        QCOMPARE(second.size(), people.Columns.size());
        QCOMPARE(second[0], QVariant(QStringLiteral("李四")));
        for (int c : {1, 2, 3, 4, 6, 7, 8})
            QVERIFY2(second[c].isNull(), qPrintable(people.Columns[c]));
        QCOMPARE(second[5], QVariant(4000.0));

        const TWorkbookSheet& departments = book.Sheet(1);
        QCOMPARE(departments.Columns, (QStringList{QStringLiteral("编码"), QStringLiteral("名称")}));
        QCOMPARE(departments.Rows, (QList<QVariantList>{{QStringLiteral("001"), QStringLiteral("办公室")}}));
        QCOMPARE(departments.SheetRows, QList<int>{2});
    }

    // Cell types openpyxl does not write: cached formula results, booleans, errors, shared
    // rich text with a phonetic run, escaped characters, cells without a reference.
    void handmadeCells()
    {
        const TWorkbookReader book = TWorkbookReader::Read(Path(QStringLiteral("handmade.xlsx")));
        QCOMPARE(book.SheetNames(), (QStringList{QStringLiteral("单元格"), QStringLiteral("日期")}));
        const TWorkbookSheet& sheet = book.Sheet(0);
        QCOMPARE(sheet.Columns, (QStringList{QStringLiteral("公式"), QStringLiteral("文本公式"), QStringLiteral("真假"),
                                             QStringLiteral("错误"), QStringLiteral("富文本"), QStringLiteral("换行"),
                                             QStringLiteral("无值公式")}));
        QCOMPARE(sheet.Rows.size(), 1);
        const QVariantList expected{2.0,
                                    QStringLiteral("ab"),
                                    true,
                                    QStringLiteral("#DIV/0!"),
                                    QStringLiteral("张三"),
                                    QStringLiteral("第一行\r\n第二行"),
                                    QVariant()};
        QCOMPARE(sheet.Rows[0], expected);
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(sheet.Rows[0][c].typeId(), expected[c].typeId());
        // The formula without a cached result is told apart from an empty cell.
        QCOMPARE(sheet.FormulasWithoutValue, (QList<TWorkbookSheet::TCell>{{2, 6}}));
    }

    // Small files that unpack or spread into more than an import can use: each is read in a
    // child whose address space may grow by 1.5 GB at most (the readers used to take 2 to 5 GB
    // on these); the read ends with a clear message or the sheet as it is, and the child's
    // resident memory grows by less than 400 MB.
    void hostileWorkbooks_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("answer"); // part of the message, or the first sheet's size
        QTest::newRow("stray cell in column XFD") << "stray.xlsx"
                                                  << "4000 rows, 6 columns";
        QTest::newRow("rows without numbers") << "unnumbered.xlsx"
                                              << "超过 1048576 行";
        QTest::newRow("one row number again and again") << "renumbered.xlsx"
                                                        << "超过 1048576 行";
        QTest::newRow("entry unpacking to 250 MB") << "bomb.xlsx"
                                                   << "解压后超过 200 MB";
        QTest::newRow("a diagonal across every column") << "diagonal.xlsx"
                                                        << "超出导入所能处理的大小";
        QTest::newRow("two million shared texts") << "texts.xlsx"
                                                  << "超出导入所能处理的大小";
    }
    void hostileWorkbooks()
    {
        QFETCH(QString, file);
        QFETCH(QString, answer);
        const TBoundedRead read = ReadInBoundedChild(Path(file), 1536);
        qInfo("%s: resident memory grew by %lld MB", qPrintable(file), read.PeakGrowthMb);
        QVERIFY2(read.Answer.contains(answer), qPrintable(read.Answer));
        QVERIFY2(read.PeakGrowthMb >= 0 && (kSanitized || read.PeakGrowthMb < 400),
                 qPrintable(QString::number(read.PeakGrowthMb)));
        if (file != QLatin1String("stray.xlsx"))
            return;
        const TWorkbookSheet sheet = TWorkbookReader::Read(Path(file)).Sheet(0);
        QCOMPARE(sheet.Columns.last(), QStringLiteral("备注"));
        QCOMPARE(sheet.SheetColumns, (QList<int>{0, 1, 2, 3, 4, 16383}));
        QCOMPARE(sheet.Rows.first(), (QVariantList{2.0, 2.0, 2.0, 2.0, 2.0, QVariant()}));
        QCOMPARE(sheet.SheetRows.last(), 4001);
    }

    // Formulas whose results were never saved are listed by cell (a row of them has no value
    // and is left out, so the import can refuse it by name); hidden sheets are marked.
    void formulasAndHiddenSheets()
    {
        const TWorkbookSheet formulas = TWorkbookReader::Read(Path(QStringLiteral("formulas.xlsx"))).Sheet(0);
        QCOMPARE(formulas.Columns,
                 (QStringList{QStringLiteral("姓名"), QStringLiteral("工号"), QStringLiteral("备注")}));
        QCOMPARE(formulas.SheetRows, (QList<int>{2, 3, 6}));
        QCOMPARE(formulas.Rows[0], (QVariantList{QStringLiteral("王一"), 2.0, QVariant()}));
        QCOMPARE(formulas.FormulasWithoutValue, (QList<TWorkbookSheet::TCell>{{3, 1}, {5, 0}, {5, 1}, {5, 2}}));
        QCOMPARE(TWorkbookSheet::CellName(formulas.SheetColumns[1], 3), QStringLiteral("B3"));

        const TWorkbookReader hidden = TWorkbookReader::Read(Path(QStringLiteral("hidden.xlsx")));
        QCOMPARE(hidden.SheetNames(),
                 (QStringList{QStringLiteral("代码表"), QStringLiteral("人员"), QStringLiteral("隐藏")}));
        QCOMPARE(hidden.FirstShownSheet(), 1);
        QVERIFY(hidden.Sheet(0).Hidden && !hidden.Sheet(1).Hidden && hidden.Sheet(2).Hidden);
        // Through the child program the sheet list comes back whole; an .xls tells its hidden
        // sheets as well.
        const TWorkbookReader xls = TWorkbookReader::Read(Path(QStringLiteral("plain.xls")));
        QCOMPARE(xls.FirstShownSheet(), 0);
        QCOMPARE(xls.Sheet(0).SheetColumns, QList<int>{0});
        const TWorkbookReader hiddenXls = TWorkbookReader::Read(Path(QStringLiteral("hidden.xls")));
        QCOMPARE(hiddenXls.SheetNames(), (QStringList{QStringLiteral("代码表"), QStringLiteral("人员")}));
        QCOMPARE(hiddenXls.FirstShownSheet(), 1);
        QVERIFY(hiddenXls.Sheet(0).Hidden && !hiddenXls.Sheet(1).Hidden);
        QVERIFY(!TWorkbookReader::Read(Path(QStringLiteral("people.xls"))).Sheet(1).Hidden);
    }

    // Which numbers are dates: built-in and custom formats, the 1900 leap-year fault.
    void handmadeDates_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("serial 1") << "serial1" << QVariant(QDate(1900, 1, 1));
        QTest::newRow("before the false 1900-02-29") << "serial59" << QVariant(QDate(1900, 2, 28));
        QTest::newRow("after it") << "serial61" << QVariant(QDate(1900, 3, 1));
        QTest::newRow("custom Chinese date and time")
            << "custom" << QVariant(QDateTime(QDate(2023, 3, 15), QTime(18, 0)));
        QTest::newRow("elapsed hours") << "elapsed" << QVariant(QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
        QTest::newRow("built-in Chinese date") << "chinese" << QVariant(QDate(2023, 1, 1));
        QTest::newRow("d inside quotes") << "quoted" << QVariant(12.5);
        QTest::newRow("padding and colour") << "accounting" << QVariant(44927.0);
        QTest::newRow("general") << "general" << QVariant(44927.0);
    }
    void handmadeDates()
    {
        QFETCH(QString, label);
        QFETCH(QVariant, expected);
        const TWorkbookReader book = TWorkbookReader::Read(Path(QStringLiteral("handmade.xlsx")));
        const TWorkbookSheet& sheet = book.Sheet(1);
        for (const QVariantList& row : sheet.Rows) {
            if (row[0] == label) {
                QCOMPARE(row[1], expected);
                QCOMPARE(row[1].typeId(), expected.typeId());
                return;
            }
        }
        QFAIL("row not found");
    }

    void dateFormats_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("isDate");
        QTest::newRow("iso") << "yyyy-mm-dd" << true;
        QTest::newRow("chinese") << "yyyy\"年\"m\"月\"d\"日\"" << true;
        QTest::newRow("locale prefix") << "[$-804]yyyy/m/d;@" << true;
        QTest::newRow("elapsed") << "[h]:mm:ss" << true;
        QTest::newRow("time") << "h:mm AM/PM" << true;
        QTest::newRow("general") << "General" << false;
        QTest::newRow("quoted letters") << "0.00\" days\"" << false;
        QTest::newRow("escaped letter") << "0\\d" << false;
        QTest::newRow("colour and condition") << "[Red][>=100]0.00;[Blue]0" << false;
        QTest::newRow("padding") << "#,##0_);(#,##0)" << false;
        QTest::newRow("fill") << "0*s" << false;
        QTest::newRow("scientific") << "0.00E+00" << false;
        QTest::newRow("text") << "@" << false;
    }
    void dateFormats()
    {
        QFETCH(QString, code);
        QFETCH(bool, isDate);
        QCOMPARE(TXlsxReader::IsDateFormat(code), isDate);
    }

    void columnNames_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty and repeated") << QStringList{"姓名", "", "姓名", "", "姓名1", "姓名"}
                                            << QStringList{"姓名", "F2", "姓名2", "F4", "姓名1", "姓名3"};
        QTest::newRow("F<n> taken") << QStringList{"F2", ""} << QStringList{"F2", "F21"};
        QTest::newRow("plain") << QStringList{"A", "B"} << QStringList{"A", "B"};
    }
    void columnNames()
    {
        QFETCH(QStringList, header);
        QFETCH(QStringList, expected);
        QCOMPARE(TWorkbookSheetBuilder::ColumnNames(header), expected);
    }

    // Whatever is wrong with the file, the message names it and no descriptor stays open.
    void failures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "missing.xlsx" << QByteArray() << "不存在";
        QTest::newRow("text renamed") << "text.xlsx" << QByteArray("姓名,年龄\r\n张三,30\r\n") << "不是 Excel 工作簿";
        QTest::newRow("empty") << "empty.xls" << QByteArray("") << "不是 Excel 工作簿";
        QTest::newRow("zip without workbook") << "notbook.xlsx" << QByteArray() << "不是 Excel 工作簿";
        QTest::newRow("truncated") << "truncated.xlsx" << QByteArray() << "已损坏";
        QTest::newRow("sheet cut") << "badxml.xlsx" << QByteArray() << "xl/worksheets/sheet1.xml";
        QTest::newRow("sheet missing") << "nosheet.xlsx" << QByteArray() << "xl/worksheets/sheet2.xml";
        QTest::newRow("damaged xls") << "damaged.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1garbage", 15)
                                     << "已损坏";
        QTest::newRow("encrypted xls") << "encrypted.xls" << QByteArray() << "设有打开密码";
        QTest::newRow("encrypted xlsx")
            << "encrypted.xlsx"
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1....E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 44)
            << "设有打开密码";
    }
    void failures()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString path = Path(file);
        if (file == QLatin1String("truncated.xlsx")) {
            QFile whole(Path(QStringLiteral("people.xlsx")));
            QVERIFY(whole.open(QIODevice::ReadOnly));
            content = whole.readAll();
            content.truncate(content.size() / 2);
        }
        if (!content.isNull())
            QVERIFY(WriteFile(path, content));
        try {
            TWorkbookReader::Read(path);
            QFAIL("no error");
        } catch (const TQmError& error) {
            QVERIFY2(error.Message().contains(QDir::toNativeSeparators(path)), qPrintable(error.Message()));
            QVERIFY2(error.Message().contains(reason), qPrintable(error.Message()));
        }
        QCOMPARE(DescriptorsOn(path), 0);
    }

    // An .xls is read by the child program beside the tests (people() reads through it); a
    // child that dies or answers nonsense is a damaged file, and this process goes on.
    void childReaderFailures_data()
    {
        AddColumnRows<QString>("script",
                               {{"crash", "kill -SEGV $$"}, {"nonsense", "echo nonsense"}, {"error exit", "exit 1"}});
    }
    void childReaderFailures()
    {
        QFETCH(QString, script);
        QVERIFY(QFileInfo(TIsolatedXlsReader::ChildProgram()).isExecutable());
        const QString child = Path(QStringLiteral("child.sh"));
        QVERIFY(WriteFile(child, "#!/bin/sh\n" + script.toUtf8() + "\n", true));
        TIsolatedXlsReader::SetChildProgram(child);
        const QString xls = Path(QStringLiteral("people.xls"));
        try {
            TWorkbookReader::Read(xls);
            TIsolatedXlsReader::SetChildProgram(QString());
            QFAIL("no error");
        } catch (const TQmError& error) {
            TIsolatedXlsReader::SetChildProgram(QString());
            QVERIFY2(error.Message().contains(QDir::toNativeSeparators(xls)) &&
                         error.Message().contains(QStringLiteral("已损坏")),
                     qPrintable(error.Message()));
        }
        QCOMPARE(TWorkbookReader::Read(xls).Sheet(0).Rows.size(),
                 TWorkbookReader::Read(Path(QStringLiteral("people.xlsx"))).Sheet(0).Rows.size());
    }

private:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestWorkbookReader)
#include "tst_workbookreader.moc"
