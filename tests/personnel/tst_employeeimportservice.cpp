// The employee import without its wizard: a workbook read, the rows filled through the preset
// mapping, checked, confirmed and saved as 完成 does, and the database looked at.
#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TQmClientDataSet.h"
#include "data/TQmError.h"
#include "exchange/TDataExporter.h"
#include "exchange/TWorkbookReader.h"
#include "personnel/TEmployeeCaptions.h"
#include "personnel/TEmployeeImport.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

using TSheetRows = QList<QStringList>;

const QStringList kHeader = {QStringLiteral("姓名"),     QStringLiteral("性别"),     QStringLiteral("档案号"),
                             QStringLiteral("出生日期"), QStringLiteral("部门编码"), QStringLiteral("联系电话"),
                             QStringLiteral("说明")}; // 说明 is no importable field

// Two people and, between them, a row with a value only in a column that is not imported.
TSheetRows People()
{
    return {{QStringLiteral("王一"), QStringLiteral("男"), QStringLiteral("A001"), QStringLiteral("1985-03-02"),
             QStringLiteral("01"), QStringLiteral("13800000001"), QString()},
            {QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("以下是财务科")},
            {QStringLiteral("李二"), QStringLiteral("女"), QStringLiteral("A002"), QStringLiteral("1990/7/15"),
             QStringLiteral("0101"), QString(), QString()}};
}

// The people with one cell of the last one changed.
TSheetRows LastPersonWith(int column, const QString& value)
{
    TSheetRows rows = People();
    rows.last()[column] = value;
    return rows;
}

// Someone else files the 档案号 (as another workstation would, committed).
void FileNumber(const QString& code)
{
    AppDatabase().ExecSql(QStringLiteral("insert into employee(Id, Name) values (9000, '别人')"));
    AppDatabase().ExecSql(QStringLiteral("insert into empjoin(EmpId, Code) values (9000, :Code)"),
                          {{QStringLiteral("Code"), code}});
}

// The imported people (everyone but the other) as "name file-number department birthday".
QStringList Imported()
{
    QSqlQuery q =
        AppDatabase().OpenQuery(QStringLiteral("select e.Name, d.Code, d.DutyDeptId, e.Birthday from employee e "
                                               "left join empjoin d on d.EmpId=e.Id where e.Id<>9000 order by e.Id"));
    QStringList people;
    while (q.next())
        people << QStringLiteral("%1 %2 %3 %4")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toDate().toString(Qt::ISODate));
    return people;
}

} // namespace

class TestEmployeeImportService : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_files = 0;

    // The rows under the header as an .xlsx of text cells.
    QString Workbook(const TSheetRows& rows)
    {
        TQmClientDataSet sheet;
        for (int c = 0; c < kHeader.size(); ++c)
            sheet.AddFieldDef(TFieldKind::WideString, QStringLiteral("C%1").arg(c), 400, true, kHeader[c]);
        sheet.CreateDataSet();
        TDataSet& set = sheet.DataSet();
        for (const QStringList& row : rows) {
            set.Append();
            for (int c = 0; c < row.size(); ++c)
                if (!row[c].isEmpty())
                    set.Field(c)->SetValue(row[c]);
            set.Post();
        }
        const QString file = m_dir.filePath(QStringLiteral("%1.xlsx").arg(++m_files));
        TDataExporter(set).Write(TExportFormat::Xlsx, file);
        return file;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // 完成 without the wizard. The sheet row holding no importable value is left out of the
    // rows, an empty row added to them is dropped before the checks, a refused or declined
    // import writes nothing and leaves every row's key 0.
    // The user-defined fields are targets under the captions given to them; a field without
    // a caption is not in use and is no target.
    void userFieldsByTheirCaptions()
    {
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")));
        for (int position = 0; position < TEmployeeCaptions::kCount; ++position)
            TEmployeeCaptions::SetCaption(position, QString());
        TEmployeeCaptions::SetCaption(0, QStringLiteral("特长"));      // S1
        TEmployeeCaptions::SetCaption(15, QStringLiteral("体检日期")); // D1
        TEmployeeImport import;
        QStringList fields;
        QStringList labels;
        for (const TImportTarget& target : import.Targets()) {
            fields << target.Field;
            labels << target.Label;
        }
        QVERIFY(fields.contains(QStringLiteral("S1")));
        QVERIFY(fields.contains(QStringLiteral("D1")));
        QCOMPARE(labels.at(fields.indexOf(QStringLiteral("S1"))), QStringLiteral("特长"));
        QCOMPARE(labels.at(fields.indexOf(QStringLiteral("D1"))), QStringLiteral("体检日期"));
        for (const char* unnamed : {"S2", "S12", "F1", "D3"})
            QVERIFY2(!fields.contains(QLatin1String(unnamed)), unnamed);
        QVERIFY(!labels.contains(QStringLiteral("S2")));
        for (int position = 0; position < TEmployeeCaptions::kCount; ++position)
            TEmployeeCaptions::SetCaption(position, QString());
    }

    void imports_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<TSheetRows>("sheet");
        QTest::addColumn<QString>("filed");       // a 档案号 someone else files first ("" none)
        QTest::addColumn<bool>("filedMeanwhile"); // ... between the question and the save
        QTest::addColumn<bool>("answer");         // to the question about file numbers in use
        QTest::addColumn<QString>("asked");       // part of that question ("" none asked)
        QTest::addColumn<QString>("outcome");     // "imported", "declined", "not saved" or the refusal
        QTest::addColumn<QStringList>("imported");
        const QStringList both = {QStringLiteral("王一 A001 01 1985-03-02"),
                                  QStringLiteral("李二 A002 0101 1990-07-15")};
        const QString heldBy = QStringLiteral("第4行的档案号 A002 已被 别人 使用"); // the sheet's row
        const QString refused = QStringLiteral("预览表中有不能导入的行,没有导入任何数据:\n");
        for (const QString& engine : TTestDatabase::Engines()) {
            const auto row = [&engine](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(engine + QLatin1Char(' ') + QLatin1String(name))) << engine;
            };
            row("good") << People() << QString() << false << false << QString() << "imported" << both;
            row("unknown department") << LastPersonWith(4, QStringLiteral("99")) << QString() << false << false
                                      << QString() << refused + "第4行的部门编码99不存在" << QStringList();
            row("no name") << LastPersonWith(0, QString()) << QString() << false << false << QString()
                           << refused + "第4行没有姓名" << QStringList();
            row("file number held, declined")
                << People() << "A002" << false << false << heldBy << "declined" << QStringList();
            row("file number held, imported") << People() << "A002" << false << true << heldBy << "imported" << both;
            row("file number filed meanwhile")
                << People() << "A002" << true << true << QString()
                << "以下档案号刚刚被其他用户录入或导入, 没有导入任何数据:\n" + heldBy << QStringList();
            row("second person not saved") << LastPersonWith(5, QString(300, QLatin1Char('1'))) << QString() << false
                                           << false << QString() << "not saved" << QStringList();
        }
    }
    void imports()
    {
        QFETCH(QString, engine);
        QFETCH(TSheetRows, sheet);
        QFETCH(QString, filed);
        QFETCH(bool, filedMeanwhile);
        QFETCH(bool, answer);
        QFETCH(QString, asked);
        QFETCH(QString, outcome);
        QFETCH(QStringList, imported);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), engine));
        for (const auto& [code, name] : {std::pair{"01", "办公室"}, std::pair{"0101", "财务科"}})
            AppDatabase().ExecSql(
                QStringLiteral("insert into department(Code, Name) values (:Code, :Name)"),
                {{QStringLiteral("Code"), QString::fromUtf8(code)}, {QStringLiteral("Name"), QString::fromUtf8(name)}});
        if (!filed.isEmpty() && !filedMeanwhile)
            FileNumber(filed);
        TRecordingMessageHandler messages;
        messages.QueueAnswer(answer);

        TEmployeeImport import;
        const TWorkbookReader book = TWorkbookReader::Read(Workbook(sheet));
        import.FillRows(book.Sheet(0), import.PresetColumns(book.Sheet(0)));
        TDataSet& rows = import.Rows();
        QCOMPARE(rows.RecordCount(), 2);
        rows.Append();
        rows.Post();
        QString result;
        try {
            import.CheckRows();
            if (!import.ConfirmRows()) {
                result = QStringLiteral("declined");
            } else {
                if (filedMeanwhile)
                    FileNumber(filed);
                result = import.SaveRows() ? QStringLiteral("imported") : QStringLiteral("not saved");
            }
        } catch (const TQmError& e) {
            result = e.Message();
        }

        QCOMPARE(result, outcome);
        const QStringList questions = messages.Messages().filter(QStringLiteral("仍要导入吗?"));
        QCOMPARE(questions.size(), asked.isEmpty() ? 0 : 1);
        if (!asked.isEmpty())
            QVERIFY2(questions.first().contains(asked), qPrintable(questions.first()));
        QCOMPARE(Imported(), imported);
        // The change log holds one entry for an import that was saved, none for one that was
        // not, and none for each imported person.
        auto logged = [](const QString& condition) {
            QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select count(*) from changelog where ") + condition);
            return q.next() ? q.value(0).toInt() : -1;
        };
        QCOMPARE(logged(QStringLiteral("Operation='导入'")), outcome == QLatin1String("imported") ? 1 : 0);
        QCOMPARE(logged(QStringLiteral("EmpName in ('王一', '李二')")), 0);
        QCOMPARE(rows.RecordCount(), 2);
        if (imported.isEmpty())
            for (int r = 0; r < rows.RecordCount(); ++r)
                QCOMPARE(rows.Value(r, rows.FieldByName(QStringLiteral("Id"))->Index()).toInt(), 0);
    }

    // Identity numbers as the profile checks them: the 15-digit form is stored as 18 characters and
    // fills the birthday and sex; rows with a number that cannot be valid are listed (是 imports
    // them, 否 leaves them out, 取消 stops); a number someone holds is asked about.
    void identityNumbers_data()
    {
        using A = TMessageHandler::Answer;
        QTest::addColumn<int>("badRows");     // the answer about the bad number
        QTest::addColumn<bool>("heldAnswer"); // the answer about the number held
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("imported"); // "name number birthday sex"
        const QString first = QStringLiteral("王一 11010519491231002X 1949-12-31 女");
        const QString bad = QStringLiteral("李二 110105194912310021  ");
        const QString held = QStringLiteral("赵四 110101198001010010 1980-01-01 男");
        QTest::newRow("import them") << int(A::Yes) << true << "imported" << QStringList{first, bad, held};
        QTest::newRow("leave them out") << int(A::No) << true << "imported" << QStringList{first, held};
        QTest::newRow("stop") << int(A::Cancel) << true << "declined" << QStringList();
        QTest::newRow("held declined") << int(A::Yes) << false << "declined" << QStringList();
    }
    void identityNumbers()
    {
        QFETCH(int, badRows);
        QFETCH(bool, heldAnswer);
        QFETCH(QString, outcome);
        QFETCH(QStringList, imported);
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), TTestDatabase::Engines().first()));
        AppDatabase().ExecSql(
            QStringLiteral("insert into employee(Id, Name, IdCode) values (9000, '张三', '110101800101001')"));
        TWorkbookSheet sheet;
        sheet.Name = QStringLiteral("人员");
        sheet.Columns = {QStringLiteral("姓名"), QStringLiteral("身份证号")};
        sheet.SheetColumns = {0, 1};
        sheet.Rows = {{QStringLiteral("王一"), QStringLiteral("110105491231002")},
                      {QStringLiteral("李二"), QStringLiteral("110105194912310021")},
                      {QStringLiteral("赵四"), QStringLiteral("110101198001010010")}};
        sheet.SheetRows = {2, 3, 4};
        TRecordingMessageHandler messages;
        messages.QueueChoice(TMessageHandler::Answer(badRows));
        messages.QueueAnswer(heldAnswer);
        TEmployeeImport import;
        import.FillRows(sheet, import.PresetColumns(sheet));
        import.CheckRows();
        const QString result = !import.ConfirmRows() ? QStringLiteral("declined")
                               : import.SaveRows()   ? QStringLiteral("imported")
                                                     : QStringLiteral("not saved");
        QCOMPARE(result, outcome);
        QVERIFY2(messages.Messages().value(0).contains(QStringLiteral("第3行: 110105194912310021")),
                 qPrintable(messages.Messages().join('|')));
        if (badRows != int(TMessageHandler::Answer::Cancel))
            QVERIFY2(messages.Messages().value(1).contains(
                         QStringLiteral("第4行的身份证号 110101198001010010 已被 张三 使用")),
                     qPrintable(messages.Messages().join('|')));
        QSqlQuery q = AppDatabase().OpenQuery(
            QStringLiteral("select Name, IdCode, Birthday, Sex from employee where Id<>9000 order by Id"));
        QStringList people;
        while (q.next())
            people << QStringLiteral("%1 %2 %3 %4")
                          .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toDate().toString(Qt::ISODate),
                               q.value(3).toString());
        QCOMPARE(people, imported);
    }

    // A formula whose result the file lacks would read as empty (and a row of them vanish):
    // a mapped one refuses the sheet, naming the sheet's cells; rows are named by the
    // sheet's numbers, also after rows were deleted in the preview.
    void formulasWithoutResultsAndSheetRows()
    {
        QVERIFY(TTestDatabase::ConnectFresh(AppDatabase(), TTestDatabase::Engines().first()));
        TWorkbookSheet sheet;
        sheet.Name = QStringLiteral("人员");
        sheet.Columns = {QStringLiteral("姓名"), QStringLiteral("工号"), QStringLiteral("说明")};
        sheet.SheetColumns = {0, 1, 3};
        sheet.Rows = {{QStringLiteral("王一"), 2.0, QVariant()},
                      {QStringLiteral("李二"), QVariant(), QVariant()},
                      {QStringLiteral("赵四"), QVariant(), QVariant()}};
        sheet.SheetRows = {2, 3, 6};
        sheet.FormulasWithoutValue = {{3, 1}, {5, 0}, {5, 2}};
        TEmployeeImport import;
        const TImportColumns columns = import.PresetColumns(sheet);
        QCOMPARE(columns.value(QStringLiteral("Name")), QStringLiteral("姓名"));
        try {
            import.FillRows(sheet, columns);
            QFAIL("a formula without its result was read as empty");
        } catch (const TQmError& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("没有保存它们的计算结果")), qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(QStringLiteral("A5")), qPrintable(e.Message()));
            // Columns no target takes do not matter.
            QVERIFY2(!e.Message().contains(QStringLiteral("B3")) && !e.Message().contains(QStringLiteral("D5")),
                     qPrintable(e.Message()));
        }
        QCOMPARE(import.Rows().RecordCount(), 0);

        sheet.FormulasWithoutValue = {{3, 1}};
        import.FillRows(sheet, columns);
        TDataSet& rows = import.Rows();
        QCOMPARE(rows.RecordCount(), 3);
        rows.SetRecNo(0);
        rows.Delete();
        rows.Append();
        rows.FieldByName(QStringLiteral("Name"))->SetValue(QStringLiteral("新人"));
        rows.Post();
        QCOMPARE(import.RowName(0), QStringLiteral("第3行"));
        QCOMPARE(import.RowName(1), QStringLiteral("第6行"));
        QCOMPARE(import.RowName(2), QStringLiteral("预览表中新增的第3行"));
    }
};

QTEST_MAIN(TestEmployeeImportService)
#include "tst_employeeimportservice.moc"
