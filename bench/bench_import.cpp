// Importing 10,000 employees from an .xlsx workbook through the import wizard (read, preview,
// save in one transaction), against reading the same workbook alone and against the bare
// INSERTs of the employee rows (every column a profile save writes) and empjoin rows in one
// transaction.
// Usage: bench_import [sqlite|postgresql]
#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TQmClientDataSet.h"
#include "data/TTransaction.h"
#include "exchange/TDataExporter.h"
#include "exchange/TWorkbookReader.h"
#include "personnel/TEmployeeFields.h"
#include "personnel/TEmponSet.h"
#include "personnel/TIdentityNumber.h"
#include "personnel/forms/TEmployeeImporterFrm.h"
#include "support/BenchEngine.h"
#include "support/TRecordingMessageHandler.h"
#include "support/TTestDatabase.h"
#include "support/Timing.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// The number of workbook rows, and the count the import must reach for exit code 0.
constexpr int kEmployees = 10000;

// A valid identity number, one per employee, that agrees with the birthday and the sex given
// (odd rows are men), so that the import's identity checks take every row.
QString IdentityNumber(const QDate& birthday, int i)
{
    // The first 17 characters are a fixed six-digit prefix, the birthday as yyyyMMdd, two digits
    // of i / 5000, and 1 for odd rows or 2 for even rows; i = 7 (born 1960-01-22) gives 110101,
    // 19600122, 00 and 1.
    const QString first17 = QStringLiteral("110101%1%2%3")
                                .arg(birthday.toString(QStringLiteral("yyyyMMdd")))
                                .arg(i / 5000, 2, 10, QLatin1Char('0'))
                                .arg(i % 2 ? 1 : 2);
    // The check character over those 17 completes the 18-character number.
    return first17 + TIdentityNumber::CheckCharacter(first17);
}

// The workbook: the labels of the import as titles, one row per employee.
void WriteWorkbook(const QString& fileName)
{
    TQmClientDataSet rows;
    // Each pair is a field name and the title the workbook shows. The order fixes the order of the
    // values below and the indexes v[0] to v[13] read by the bare inserts.
    const QList<QPair<const char*, const char*>> columns = {
        {"Name", "姓名"},           {"Sex", "性别"},           {"Folk", "民族"},
        {"Diploma", "学历"},        {"IdCode", "身份证号"},    {"Birthday", "出生日期"},
        {"Tel", "联系电话"},        {"Address", "居住地址"},   {"Code", "档案号"},
        {"DutyDeptId", "部门编码"}, {"DutyName", "职务"},      {"Joindate", "聘用日期"},
        {"BankId", "工资帐号"},     {"EmployType", "聘用方式"}};
    for (const auto& [name, label] : columns)
        rows.AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true, QString::fromUtf8(label));
    rows.CreateDataSet();
    TDataSet& set = rows.DataSet();
    for (int i = 1; i <= kEmployees; ++i) {
        set.Append();
        // i * 3 % 15000 days after 1960-01-01 wraps around, so i = 5000 gives 1960-01-01 again.
        const QDate birthday = QDate(1960, 1, 1).addDays(i * 3 % 15000);
        const QStringList values = {QStringLiteral("员工%1").arg(i),
                                    i % 2 ? QStringLiteral("男") : QStringLiteral("女"),
                                    QStringLiteral("汉族"),
                                    QStringLiteral("本科"),
                                    IdentityNumber(birthday, i),
                                    birthday.toString(QStringLiteral("yyyy-MM-dd")),
                                    QStringLiteral("1380000%1").arg(i, 4, 10, QLatin1Char('0')),
                                    QStringLiteral("江西省南昌市东湖区某某街道%1号").arg(i),
                                    QStringLiteral("X%1").arg(i, 6, 10, QLatin1Char('0')),
                                    QStringLiteral("%1").arg(1 + i % 10, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("职员"),
                                    QDate(2010, 1, 1).addDays(i % 5000).toString(QStringLiteral("yyyy-MM-dd")),
                                    QStringLiteral("6222%1").arg(i, 12, 10, QLatin1Char('0')),
                                    QStringLiteral("合同制")};
        for (int f = 0; f < values.size(); ++f)
            set.Field(f)->SetValue(values[f]);
        set.Post();
    }
    TDataExporter(set).Write(TExportFormat::Xlsx, fileName);
}

void AddDepartments(TDatabase& db)
{
    // Inserts departments 01..10 in one transaction, so every department code in the workbook
    // exists.
    TTransaction transaction(db);
    for (int d = 1; d <= 10; ++d)
        db.ExecSql(QStringLiteral("insert into department(Code, Name) values (:Code, :Name)"),
                   {{QStringLiteral("Code"), QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'))},
                    {QStringLiteral("Name"), QStringLiteral("部门%1").arg(d)}});
    transaction.Commit();
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before the QApplication is built, so the widget wizard runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString engine = BenchEngine(argc, argv);
    TDatabase& db = AppDatabase();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("employees.xlsx"));
    WriteWorkbook(file);
    TRecordingMessageHandler messages;

    // The workbook is read alone and timed once, before any database is connected.
    const double read = ElapsedMs([&] { TWorkbookReader::Read(file); });

    // The bare inserts of the same rows.
    if (!TTestDatabase::ConnectFresh(db, engine))
        return 1;
    AddDepartments(db);
    // Read again, untimed, to supply the values for the bare inserts.
    const TWorkbookReader book = TWorkbookReader::Read(file);
    const TWorkbookSheet& sheet = book.Sheet(0);
    const QStringList& columns = TEmployeeFields::WrittenColumns();
    // Each written column is bound under its own name; columns Name and Sex would give "insert
    // into employee(Id, Name, Sex) values (:Id, :Name, :Sex)".
    const QString insertEmployee = QStringLiteral("insert into employee(Id, %1) values (:Id, :%2)")
                                       .arg(columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")));
    const double bare = ElapsedMs([&] {
        TTransaction transaction(db);
        // Keys for every row are reserved before the loop asks NewId for each one.
        db.ReserveKeys(QStringLiteral("employee"), int(sheet.Rows.size()));
        for (int r = 0; r < sheet.Rows.size(); ++r) {
            const QVariantList& v = sheet.Rows[r];
            const int id = db.NewId(QStringLiteral("employee"));
            // Every column a profile's save writes, as the import writes them.
            const QHash<QString, QVariant> given = {
                {QStringLiteral("Name"), v[0]},
                {QStringLiteral("Sex"), v[1]},
                {QStringLiteral("Folk"), v[2]},
                {QStringLiteral("Diploma"), v[3]},
                {QStringLiteral("IdCode"), v[4]},
                {QStringLiteral("Birthday"), QDate::fromString(v[5].toString(), Qt::ISODate)},
                {QStringLiteral("Tel"), v[6]},
                {QStringLiteral("Address"), v[7]}};
            // A written column missing from given is bound as the default-constructed QVariant
            // that QHash::value returns.
            TDBParameters params{DBParam("Id", id)};
            for (const QString& c : columns)
                params << DBParam(c, given.value(c));
            db.ExecSql(insertEmployee, params);
            // :JoinDate is bound once and used twice, for JoinDate and Dutydate; dates are parsed
            // from the workbook's yyyy-MM-dd text with Qt::ISODate.
            db.ExecSql(QStringLiteral("insert into empjoin(EmpId, Code, DutyDeptId, DutyName, JoinDate, Dutydate, "
                                      "BankId, EmployType) values (:Id, :Code, :Dept, :Duty, :JoinDate, :JoinDate, "
                                      ":BankId, :EmployType)"),
                       {{QStringLiteral("Id"), id},
                        {QStringLiteral("Code"), v[8]},
                        {QStringLiteral("Dept"), v[9]},
                        {QStringLiteral("Duty"), v[10]},
                        {QStringLiteral("JoinDate"), QDate::fromString(v[11].toString(), Qt::ISODate)},
                        {QStringLiteral("BankId"), v[12]},
                        {QStringLiteral("EmployType"), v[13]}});
        }
        transaction.Commit();
    });

    // The wizard, page by page, on a fresh database.
    if (!TTestDatabase::ConnectFresh(db, engine))
        return 1;
    AddDepartments(db);
    TEmployeeImporterFrm wizard;
    wizard.SetSourceFile(file);
    // Each NextClick moves the wizard one page and is timed alone; the four times add up to the
    // whole import.
    const double open = ElapsedMs([&] { wizard.NextClick(); });
    const double mapping = ElapsedMs([&] { wizard.NextClick(); });
    const double preview = ElapsedMs([&] { wizard.NextClick(); });
    const double save = ElapsedMs([&] { wizard.NextClick(); });
    // The join counts an employee only when both its employee row and its empjoin row were
    // written.
    QSqlQuery count = db.OpenQuery(QStringLiteral("select count(*) from employee e join empjoin d on d.EmpId=e.Id"));
    const int imported = count.next() ? count.value(0).toInt() : 0;
    const double whole = open + mapping + preview + save;

    std::printf("engine %s: %d employees, 14 columns; %d imported\n", qPrintable(engine), kEmployees, imported);
    std::printf("read the workbook alone      %8.0f ms\n", read);
    std::printf("bare inserts (one transaction) %6.0f ms\n", bare);
    std::printf("wizard: open %.0f, mapping %.0f, preview %.0f, save %.0f ms\n", open, mapping, preview, save);
    // The whole import is compared with reading plus bare inserts, and the save page alone with
    // the bare inserts.
    std::printf("import in all                %8.0f ms = %.2f x (read + bare inserts); save alone %.2f x bare\n", whole,
                whole / (read + bare), save / bare);
    // Exits with 0 only when exactly kEmployees employees were imported.
    return imported == kEmployees ? 0 : 1;
}
