#include "data/TDataSet.h"
#include "data/TDataSetModel.h"
#include "data/TDatabase.h"
#include "data/TTransaction.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "personnel/forms/LargeWorkbookScript.h"
#include "personnel/forms/TEmployeeImporterFrm.h"
#include "support/StoredValues.h"
#include "support/TPythonRunner.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/forms/TModalAnswer.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TqmDBGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <future>
#include <thread>

namespace {

// Workbooks made by an independent tool: python3 with openpyxl (.xlsx) and xlwt (.xls).
// Columns: 姓名 性别 档案号 出生日期 身份证号 部门编码 联系电话.
const char* kMaker = R"PY(
import sys, datetime
kind, out = sys.argv[1], sys.argv[2]
header = ["姓名", "性别", "档案号", "出生日期", "身份证号", "部门编码", "联系电话"]
rows = [
    ["王一", "男", "A001", datetime.date(1985, 3, 2), "110101198503021238", "0200", "13800000001"],
    None,
    ["李二", "女", "A002", "1990/7/15", "110101199007150027", "0201", "13800000002"],
    ["张三", "男", "A003", datetime.date(1979, 12, 31), None, "02", None],
]
if kind == "failing":
    rows[2][6] = "1" * 300
if kind == "numeric-id":
    rows[0][4] = 110101198503021238
if kind == "numeric-dept":
    rows[2][5] = 200
if kind == "refused":
    rows[2][0] = None
    rows[3][5] = "99"
if kind == "xls":
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("人员")
    dates = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for c, h in enumerate(header):
        sheet.write(0, c, h)
    for r, row in enumerate(rows):
        for c, v in enumerate(row or []):
            if v is None:
                continue
            if isinstance(v, datetime.date):
                sheet.write(r + 1, c, v, dates)
            else:
                sheet.write(r + 1, c, v)
    book.add_sheet("说明").write(0, 0, "说明")
    book.save(out)
    sys.exit(0)
import openpyxl
book = openpyxl.Workbook()
if kind == "1904":
    from openpyxl.utils.datetime import CALENDAR_MAC_1904
    book.epoch = CALENDAR_MAC_1904
sheet = book.active
if kind == "hidden":
    # A hidden helper sheet in front of the people.
    sheet.title = "代码表"
    sheet["A1"] = "代码"
    sheet.sheet_state = "hidden"
    sheet = book.create_sheet("人员")
sheet.title = "人员"
sheet.append(header)
for r, row in enumerate(rows):
    for c, v in enumerate(row or []):
        if v is not None:
            cell = sheet.cell(row=r + 2, column=c + 1, value=v)
            if isinstance(v, datetime.date):
                cell.number_format = "yyyy-mm-dd"
book.create_sheet("说明")["A1"] = "说明"
book.save(out)
)PY";

// The preview's values of a field, row by row.
QVariantList Column(TEmployeeImporterFrm& wizard, const QString& field)
{
    const TDataSet& rows = wizard.Employees().DataSet();
    QVariantList values;
    for (int r = 0; r < rows.RecordCount(); ++r)
        values << rows.Value(r, rows.FieldByName(field)->Index());
    return values;
}

// "下一步(&N)" / "完成(&N)" as the user presses it: an error is shown, never thrown.
void Next(TEmployeeImporterFrm& wizard)
{
    wizard.findChild<QPushButton*>(QStringLiteral("NextBtn1"))->click();
}

// An import that another workstation races: right after the user confirmed the rows, that
// one files 档案号 A002 in a transaction under the file numbers' lock, committed a moment
// later, while this import goes on to save.
class TRacedImport : public TEmployeeImporterFrm
{
public:
    ~TRacedImport() override
    {
        if (m_other.joinable())
            m_other.join();
    }

protected:
    bool ConfirmRows() override
    {
        const bool confirmed = TEmployeeImporterFrm::ConfirmRows();
        std::promise<void> locked;
        std::future<void> lockTaken = locked.get_future();
        m_other = std::thread([connection = AppDatabase().ConnectionString(), &locked] {
            TDatabase db;
            db.Connect(connection);
            TTransaction transaction(db);
            db.LockKeys(QStringLiteral("empjoin.code"));
            db.ExecSql(QStringLiteral("insert into employee(Id, Name) values (9000, '别人')"));
            db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code) values (9000, 'A002')"));
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            transaction.Commit();
        });
        lockTaken.wait();
        return confirmed;
    }

private:
    std::thread m_other;
};

} // namespace

class TestEmployeeImport : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString MakeWorkbook(const QString& kind)
    {
        const bool large = kind == QLatin1String("large");
        const QString maker = m_dir.filePath(large ? QStringLiteral("large.py") : QStringLiteral("make.py"));
        if (!QFile::exists(maker)) {
            QFile f(maker);
            if (!f.open(QIODevice::WriteOnly))
                return QString();
            f.write(large ? kMakeLargeWorkbook : kMaker);
        }
        const QString out =
            m_dir.filePath(kind + (kind == QLatin1String("xls") ? QStringLiteral(".xls") : QStringLiteral(".xlsx")));
        QByteArray errors;
        if (!TPythonRunner::Run(maker, {kind, out}, m_dir.path(), &errors)) {
            qWarning() << errors;
            return QString();
        }
        return out;
    }

    bool Prepare(const QString& engine)
    {
        if (!TTestDatabase::ConnectFresh(AppDatabase(), engine))
            return false;
        TSampleData::Options options;
        options.employees = 2;
        options.photoEvery = 0;
        TSampleData::Generate(AppDatabase(), options);
        return true;
    }

    // Steps through pages 1 to 3 with the file: true when the preview is reached.
    static bool ReachPreview(TEmployeeImporterFrm& wizard, const QString& file)
    {
        wizard.SetSourceFile(file);
        for (int page = 0; page < 3; ++page) {
            Next(wizard);
            if (wizard.PageIndex() != page + 1)
                return false;
        }
        return true;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // A workbook made elsewhere: the sheets are listed, the mapping presets the columns named
    // like the labels, an empty row is left out, dates (typed and as text) and identity
    // numbers come across exactly, and "完成" saves every person with his employment.
    void importsWorkbook_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        for (const QString& engine : TTestDatabase::Engines())
            for (const char* kind : {"good", "xls", "1904"})
                QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(kind)))
                    << engine << QString::fromLatin1(kind);
    }
    void importsWorkbook()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        if (!TTestDatabase::Engines().contains(engine))
            QSKIP("engine not available");
        QVERIFY(Prepare(engine));
        const QString file = MakeWorkbook(kind);
        QVERIFY(!file.isEmpty());
        TRecordingMessageHandler messages;
        const int before = StoredRowCount(QStringLiteral("employee"));

        TEmployeeImporterFrm wizard;
        QVERIFY(!wizard.findChild<QWidget*>(QStringLiteral("BackBtn1"))->isEnabled());
        wizard.SetSourceFile(file);
        Next(wizard);
        QCOMPARE(wizard.PageIndex(), 1);
        QCOMPARE(wizard.findChild<QComboBox*>(QStringLiteral("cbSheet1"))->count(), 2);
        Next(wizard);
        QCOMPARE(wizard.PageIndex(), 2);
        QCOMPARE(wizard.MappedColumn(QStringLiteral("Name")), QStringLiteral("姓名"));
        QCOMPARE(wizard.MappedColumn(QStringLiteral("Code")), QStringLiteral("档案号"));
        QCOMPARE(wizard.MappedColumn(QStringLiteral("NickName")), QString());
        // 部门编码 and 联系电话 are labelled so too; 出生日期 and 身份证号 as well.
        QCOMPARE(wizard.MappedColumn(QStringLiteral("DutyDeptId")), QStringLiteral("部门编码"));
        Next(wizard);
        QCOMPARE(wizard.PageIndex(), 3);
        QCOMPARE(Column(wizard, QStringLiteral("Name")),
                 (QVariantList{QStringLiteral("王一"), QStringLiteral("李二"), QStringLiteral("张三")}));
        QCOMPARE(Column(wizard, QStringLiteral("Birthday")),
                 (QVariantList{QDate(1985, 3, 2), QDate(1990, 7, 15), QDate(1979, 12, 31)}));
        QCOMPARE(Column(wizard, QStringLiteral("IdCode")).value(0).toString(), QStringLiteral("110101198503021238"));
        QCOMPARE(Column(wizard, QStringLiteral("Tel")).value(0).toString(), QStringLiteral("13800000001"));

        Next(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY2(messages.Last().contains(QStringLiteral("导入非常成功")), qPrintable(messages.Last()));
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), before + 3);
        QCOMPARE(StoredValue(QStringLiteral("select d.DutyDeptId from employee e join empjoin d on d.EmpId=e.Id "
                                            "where e.Name='李二'"))
                     .toString(),
                 QStringLiteral("0201"));
        QCOMPARE(StoredValue(QStringLiteral("select IdCode from employee where Name='王一'")).toString(),
                 QStringLiteral("110101198503021238"));
        QCOMPARE(StoredValue(QStringLiteral("select Birthday from employee where Name='张三'")).toDate(),
                 QDate(1979, 12, 31));
    }

    // Row 2 cannot be saved: nothing of the import remains, the preview's rows are new again,
    // and once the row is mended a second 完成 inserts exactly the three people.
    void failedRowLeavesNothing_data() { TTestDatabase::AddEngineRows(); }
    void failedRowLeavesNothing()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        const QString file = MakeWorkbook(QStringLiteral("failing"));
        QVERIFY(!file.isEmpty());
        TRecordingMessageHandler messages;
        const int employees = StoredRowCount(QStringLiteral("employee"));
        const int joined = StoredRowCount(QStringLiteral("empjoin"));

        TEmployeeImporterFrm wizard;
        QVERIFY(ReachPreview(wizard, file));
        Next(wizard);
        QVERIFY(wizard.result() != int(QDialog::Accepted));
        QVERIFY2(messages.Last().contains(QStringLiteral("没有完全导入成功")), qPrintable(messages.Last()));
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), employees);
        QCOMPARE(StoredRowCount(QStringLiteral("empjoin")), joined);
        QCOMPARE(Column(wizard, QStringLiteral("Id")), (QVariantList{0, 0, 0}));

        TDataSet& rows = wizard.Employees().DataSet();
        rows.SetRecNo(1);
        rows.Edit();
        rows.FieldByName(QStringLiteral("Tel"))->SetValue(QStringLiteral("13800000002"));
        rows.Post();
        Next(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), employees + 3);
        QCOMPARE(StoredRowCount(QStringLiteral("empjoin")), joined + 3);
    }

    // A file number (and an identity number) someone holds already is imported only when the user says so.
    void fileNumbersInUseAreAsked()
    {
        QVERIFY(Prepare(TTestDatabase::Engines().first()));
        const QString file = MakeWorkbook(QStringLiteral("good"));
        TRecordingMessageHandler messages;
        TEmployeeImporterFrm first;
        QVERIFY(ReachPreview(first, file));
        Next(first);
        QCOMPARE(first.result(), int(QDialog::Accepted));
        const int employees = StoredRowCount(QStringLiteral("employee"));

        TEmployeeImporterFrm again;
        QVERIFY(ReachPreview(again, file));
        // The identity numbers the first import filed are asked about first, as the file numbers are.
        messages.QueueAnswer(true);
        messages.QueueAnswer(false);
        Next(again);
        QVERIFY2(
            messages.Messages().join('|').contains(QStringLiteral("第2行的身份证号 110101198503021238 已被 王一 使用")),
            qPrintable(messages.Messages().join('|')));
        QVERIFY2(messages.Last().contains(QStringLiteral("第2行的档案号 A001 已被 王一 使用")),
                 qPrintable(messages.Last()));
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), employees);
        QCOMPARE(again.PageIndex(), 3);
        messages.QueueAnswer(true);
        messages.QueueAnswer(true);
        Next(again);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), employees + 3);
    }

    // Two workstations file the same 档案号 at once: the import waits for the other's
    // transaction, finds the number taken, names its row and writes nothing.
    void fileNumberTakenDuringTheImport_data() { TTestDatabase::AddEngineRows(); }
    void fileNumberTakenDuringTheImport()
    {
        QFETCH(QString, engine);
        QVERIFY(Prepare(engine));
        const QString file = MakeWorkbook(QStringLiteral("good"));
        TRecordingMessageHandler messages;
        const int employees = StoredRowCount(QStringLiteral("employee"));
        {
            TRacedImport wizard;
            QVERIFY(ReachPreview(wizard, file));
            Next(wizard);
            QVERIFY(wizard.result() != int(QDialog::Accepted));
        }
        QVERIFY2(messages.Last().contains(QStringLiteral("刚刚被其他用户录入或导入")) &&
                     messages.Last().contains(QStringLiteral("第4行的档案号 A002 已被 别人 使用")),
                 qPrintable(messages.Last()));
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), employees + 1); // the other's only
    }

    // What cannot be imported is refused with the sheet's row and column or the preview's
    // rows named, and nothing is written.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("page"); // where the wizard stops
        QTest::addColumn<QStringList>("told");
        QTest::newRow("identity number as a number")
            << "numeric-id" << 2 << QStringList{QStringLiteral("第2行E列(身份证号)"), QStringLiteral("超过15位")};
        QTest::newRow("department code lost its zero")
            << "numeric-dept" << 2 << QStringList{QStringLiteral("第4行F列"), QStringLiteral("部门编码200")};
        QTest::newRow("no name, unknown department")
            << "refused" << 3
            << QStringList{QStringLiteral("第4行没有姓名"), QStringLiteral("第5行的部门编码99不存在")};
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, page);
        QFETCH(QStringList, told);
        QVERIFY(Prepare(TTestDatabase::Engines().first()));
        const QString file = MakeWorkbook(kind);
        QVERIFY(!file.isEmpty());
        TRecordingMessageHandler messages;
        const int employees = StoredRowCount(QStringLiteral("employee"));
        TEmployeeImporterFrm wizard;
        wizard.SetSourceFile(file);
        for (int step = 0; step < 4 && wizard.PageIndex() == step; ++step)
            Next(wizard);
        QCOMPARE(wizard.PageIndex(), page);
        for (const QString& text : told)
            QVERIFY2(messages.Last().contains(text), qPrintable(messages.Last()));
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), employees);
    }

    // A large workbook is read while the wizard shows the progress and answers; 取消 stops the
    // reading and leaves the wizard on its first page, open, with nothing said. A hidden
    // sheet in front is not the one offered.
    void readingShowsProgressAndStops()
    {
        QVERIFY(Prepare(TTestDatabase::Engines().first()));
        TRecordingMessageHandler messages;
        TEmployeeImporterFrm wizard;
        wizard.show();
        wizard.SetSourceFile(MakeWorkbook(QStringLiteral("large")));
        auto* bar = wizard.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"));
        int ticks = 0;
        int shownValue = -1;
        QTimer watcher;
        connect(&watcher, &QTimer::timeout, &wizard, [&] {
            ++ticks; // the window answers while the workbook is read
            if (bar->isVisible() && bar->value() > 0 && shownValue < 0) {
                shownValue = bar->value();
                wizard.findChild<QPushButton*>(QStringLiteral("CancelBtn1"))->click();
            }
        });
        watcher.start(10);
        Next(wizard);
        watcher.stop();
        QVERIFY2(shownValue > 0 && shownValue < bar->maximum(), qPrintable(QString::number(shownValue)));
        QVERIFY(ticks > 1);
        QCOMPARE(wizard.PageIndex(), 0);
        QVERIFY(wizard.isVisible());
        QVERIFY(!bar->isVisible());
        QCOMPARE(messages.Messages(), QStringList());

        wizard.SetSourceFile(MakeWorkbook(QStringLiteral("hidden")));
        Next(wizard);
        QCOMPARE(wizard.PageIndex(), 1);
        QCOMPARE(wizard.findChild<QComboBox*>(QStringLiteral("cbSheet1"))->currentText(), QStringLiteral("人员"));
        QCOMPARE(wizard.SourceSheet()->Name, QStringLiteral("人员"));
    }

    // A missing file and a file that is no workbook keep the wizard on its first page.
    void unreadableFiles()
    {
        QVERIFY(Prepare(TTestDatabase::Engines().first()));
        TRecordingMessageHandler messages;
        TEmployeeImporterFrm wizard;
        wizard.SetSourceFile(m_dir.filePath(QStringLiteral("无此文件.xlsx")));
        Next(wizard);
        QCOMPARE(wizard.PageIndex(), 0);
        QVERIFY2(messages.Last().contains(QStringLiteral("不存在,请检查")), qPrintable(messages.Last()));

        const QString renamed = m_dir.filePath(QStringLiteral("名单.xlsx"));
        QFile text(renamed);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("姓名\t性别\n王一\t男\n");
        text.close();
        wizard.SetSourceFile(renamed);
        Next(wizard);
        QCOMPARE(wizard.PageIndex(), 0);
        QVERIFY2(messages.Last().contains(QStringLiteral("名单.xlsx")), qPrintable(messages.Last()));
    }

    // The preview's popup: the chosen column of the selected rows takes the typed value, the
    // rows stay selected, and 删除 takes them away after its question.
    void previewBatchEditAndDelete()
    {
        QVERIFY(Prepare(TTestDatabase::Engines().first()));
        TRecordingMessageHandler messages;
        TEmployeeImporterFrm wizard;
        QVERIFY(ReachPreview(wizard, MakeWorkbook(QStringLiteral("good"))));
        auto* grid = wizard.findChild<TqmDBGrid*>(QStringLiteral("grdPreview1"));
        const int column =
            grid->Model()->ColumnOfField(wizard.Employees().DataSet().FieldByName(QStringLiteral("Folk"))->Index());
        QVERIFY(column >= 0);
        grid->selectionModel()->select(grid->model()->index(0, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid->selectionModel()->select(grid->model()->index(2, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grid->selectionModel()->setCurrentIndex(grid->model()->index(2, column), QItemSelectionModel::NoUpdate);
        AnswerNextModal([](QWidget* dialog) {
            auto* input = qobject_cast<QInputDialog*>(dialog);
            QVERIFY(input);
            QCOMPARE(input->labelText(), QStringLiteral("民族"));
            input->setTextValue(QStringLiteral("汉族"));
            input->accept();
        });
        wizard.findChild<QAction*>(QStringLiteral("BatchModifyAction1"))->trigger();
        QCOMPARE(Column(wizard, QStringLiteral("Folk")),
                 (QVariantList{QStringLiteral("汉族"), QVariant(), QStringLiteral("汉族")}));

        // The rows stay chosen for the next change.
        QCOMPARE(grid->selectionModel()->selectedRows().size(), 2);
        messages.QueueAnswer(true);
        wizard.findChild<QAction*>(QStringLiteral("DeleteRowsAction1"))->trigger();
        QVERIFY(messages.Last().contains(QStringLiteral("确定要删除所选中的行吗")));
        QCOMPARE(Column(wizard, QStringLiteral("Name")), QVariantList{QStringLiteral("李二")});
    }

    // The preview's cells are completed in place, as page 4 says: a typed value is converted as an
    // imported one (a date from its text), and one that cannot be taken is refused with the reason.
    void previewCellsEditInPlace()
    {
        QVERIFY(Prepare(TTestDatabase::Engines().first()));
        TRecordingMessageHandler messages;
        TEmployeeImporterFrm wizard;
        QVERIFY(ReachPreview(wizard, MakeWorkbook(QStringLiteral("good"))));
        wizard.show();
        auto* grid = wizard.findChild<TqmDBGrid*>(QStringLiteral("grdPreview1"));
        const TDataSet& rows = wizard.Employees().DataSet();
        auto typeInto = [&](int row, const char* field, const QString& text) {
            const int column = grid->Model()->ColumnOfField(rows.FieldByName(QLatin1String(field))->Index());
            QVERIFY(column >= 0);
            grid->setFocus();
            grid->setCurrentIndex(grid->model()->index(row, column));
            QTest::keyClick(grid, Qt::Key_F2);
            auto* editor = grid->findChild<QLineEdit*>();
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor goes
        };
        typeInto(2, "Tel", QStringLiteral("13900000003"));
        QCOMPARE(Column(wizard, QStringLiteral("Tel")).value(2).toString(), QStringLiteral("13900000003"));
        typeInto(0, "GraduateDate", QStringLiteral("2007/7/1"));
        QCOMPARE(Column(wizard, QStringLiteral("GraduateDate")).value(0), QVariant(QDate(2007, 7, 1)));
        typeInto(2, "GraduateDate", QStringLiteral("2007-13-45"));
        QTRY_VERIFY2(messages.Last().contains(QStringLiteral("不是有效的日期")), qPrintable(messages.Last()));
        QVERIFY(Column(wizard, QStringLiteral("GraduateDate")).value(2).isNull());
    }

    // 取消 while the rows are saved stops the import: nothing is written, the wizard stays
    // open on its preview, and a second 完成 imports.
    void cancelWhileSaving()
    {
        QVERIFY(Prepare(TTestDatabase::Engines().first()));
        TRecordingMessageHandler messages;
        const int employees = StoredRowCount(QStringLiteral("employee"));
        TEmployeeImporterFrm wizard;
        QVERIFY(ReachPreview(wizard, MakeWorkbook(QStringLiteral("good"))));
        auto* cancel = wizard.findChild<QPushButton*>(QStringLiteral("CancelBtn1"));
        QTimer::singleShot(0, cancel, &QPushButton::click);
        Next(wizard);
        QVERIFY2(messages.Last().contains(QStringLiteral("导入已取消")), qPrintable(messages.Last()));
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), employees);
        QVERIFY(wizard.result() != int(QDialog::Accepted));
        QCOMPARE(wizard.PageIndex(), 3);
        QVERIFY(wizard.findChild<QPushButton*>(QStringLiteral("NextBtn1"))->isEnabled());
        Next(wizard);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(StoredRowCount(QStringLiteral("employee")), employees + 3);
    }

    // 打开 on the first page, before any mapping: the template still has its header row.
    void templateFromTheFirstPage()
    {
        QVERIFY(Prepare(TTestDatabase::Engines().first()));
        TRecordingMessageHandler messages;
        TEmployeeImporterFrm wizard;
        QCOMPARE(wizard.PageIndex(), 0);
        SetFileOpener([](const QString&) { return true; });
        const QString file = m_dir.filePath(QStringLiteral("first/employee.xlsx"));
        wizard.SetTemplateFile(file);
        wizard.findChild<QPushButton*>(QStringLiteral("btnOpenTemplate1"))->click();
        SetFileOpener({});
        QCOMPARE(TWorkbookReader::Read(file).Sheet(0).Columns.value(0), QStringLiteral("姓名"));
    }

    // Back from the preview and forward again fills the preview afresh; the template opens
    // with the mapping's labels as its header row.
    void backAndTemplate()
    {
        QVERIFY(Prepare(TTestDatabase::Engines().first()));
        TRecordingMessageHandler messages;
        TEmployeeImporterFrm wizard;
        QVERIFY(ReachPreview(wizard, MakeWorkbook(QStringLiteral("good"))));
        TDataSet& rows = wizard.Employees().DataSet();
        rows.SetRecNo(0);
        rows.Delete();
        QCOMPARE(rows.RecordCount(), 2);
        wizard.findChild<QPushButton*>(QStringLiteral("BackBtn1"))->click();
        QCOMPARE(wizard.PageIndex(), 2);
        Next(wizard);
        QCOMPARE(wizard.Employees().DataSet().RecordCount(), 3);

        QString opened;
        SetFileOpener([&opened](const QString& name) {
            opened = name;
            return true;
        });
        wizard.SetTemplateFile(m_dir.filePath(QStringLiteral("模版/employee.xlsx")));
        wizard.findChild<QPushButton*>(QStringLiteral("btnOpenTemplate1"))->click();
        SetFileOpener({});
        QCOMPARE(opened, m_dir.filePath(QStringLiteral("模版/employee.xlsx")));
        const TWorkbookReader book = TWorkbookReader::Read(opened);
        QCOMPARE(book.Sheet(0).Columns.mid(0, 3),
                 (QStringList{QStringLiteral("姓名"), QStringLiteral("曾用名"), QStringLiteral("聘用来源")}));
        QVERIFY(book.Sheet(0).Columns.contains(QStringLiteral("部门编码")));
    }
};

QTEST_MAIN(TestEmployeeImport)
#include "tst_employeeimport.moc"
