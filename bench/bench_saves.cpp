// Saves from two workstations at once: two processes each save 1,000 edits of their own
// employees (one transaction per save, as the profile editor does) on one database, first by
// the plain update by key, then by the versioned update that refuses to overwrite another
// save; best of seven rounds, and the cost of the version check as a ratio. Then the pay
// sheet: each process opens last month's sheet, changes one item of its 1,000 employees and
// saves the sheet once; best of seven rounds. The profile save writes the same edits through the
// profile editor's statements (versioned, with the change log's entry in its transaction).
// Usage: bench_saves [sqlite|postgresql]
#include "data/TDatabase.h"
#include "data/TRecordConflict.h"
#include "data/TTransaction.h"
#include "payroll/TPayrollSampleData.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountableSet.h"
#include "personnel/TEmployeeFields.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/TEmponSet.h"
#include "personnel/TSampleData.h"
#include "schema/SchemaTables.h"
#include "security/TOperator.h"
#include "support/BenchEngine.h"
#include "support/TTestDatabase.h"
#include "support/TTestPaySets.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlQuery>
#include <cstdio>

namespace {

constexpr int kEditsPerWorkstation = 1000;

QString UpdateSql()
{
    QStringList sets;
    for (const QString& c : TEmployeeFields::WrittenColumns())
        sets << QStringLiteral("%1=:%1").arg(c);
    return QStringLiteral("update Employee set %1 where Id=:Id").arg(sets.join(QLatin1Char(',')));
}

// One workstation: edits the telephone of employees first..first+count-1 and saves each.
int Work(const QString& connection, const QString& mode, int first, int count)
{
    TDatabase& db = AppDatabase();
    if (!db.Connect(connection) || !PrepareSchema(db)) // as the program connects
        return 1;
    TEmponSet set;
    set.OpenWhere();
    TDataSet& rows = set.DataSet();
    const QString sql = UpdateSql();
    QElapsedTimer t;
    t.start();
    for (int id = first; id < first + count; ++id) {
        if (!rows.Locate(QStringLiteral("Id"), id))
            return 2;
        rows.Edit();
        rows.FieldByName(QStringLiteral("Tel"))->SetValue(QStringLiteral("139%1").arg(id, 8, 10, QLatin1Char('0')));
        TDBParameters params;
        for (const QString& c : TEmployeeFields::WrittenColumns())
            params << DBParam(c, rows.FieldByName(c)->Value());
        params << DBParam("Id", id);
        TTransaction transaction(db);
        if (mode == QLatin1String("profile"))
            TEmployeeRows::WriteEmployee(rows, std::nullopt);
        else if (mode == QLatin1String("versioned"))
            TRecordConflict::Update(db, QStringLiteral("employee"), QStringLiteral("Id"), sql, params, rows);
        else if (db.ExecSql(sql, params) != 1)
            return 3;
        transaction.Commit();
        rows.Post();
    }
    std::printf("%lld\n", static_cast<long long>(t.nsecsElapsed() / 1000));
    return 0;
}

// One workstation's pay sheet: last month's 岗位工资 of employees first..first+count-1
// raised by the round's number, then one save of the sheet.
int WorkOnPay(const QString& connection, int round, int first, int count)
{
    TDatabase& db = AppDatabase();
    if (!db.Connect(connection))
        return 1;
    const std::unique_ptr<TgzAccountableSet> lastMonth = TTestPaySets::OpenLastMonthOfFirst();
    TgzAccountableSet& sheet = *lastMonth;
    TDataSet& rows = sheet.DataSet();
    const int emp = sheet.FieldByName(QStringLiteral("EmpId"))->Index();
    const int post = sheet.FieldByName(sheet.Items()[1].FieldName())->Index();
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const int id = rows.Value(row, emp).toInt();
        if (id >= first && id < first + count) {
            rows.SetValue(row, post, rows.Value(row, post).toDouble() + round);
            sheet.RecalcRow(row); // as the sheet's grid does after a typed cell
        }
    }
    QElapsedTimer t;
    t.start();
    sheet.SaveSheet();
    std::printf("%lld\n", static_cast<long long>(t.nsecsElapsed() / 1000));
    return 0;
}

// Both workstations at once; the saving time of the slower one, in milliseconds.
double Round(const QString& connection, const QString& mode)
{
    QProcess a, b;
    const QString self = QCoreApplication::applicationFilePath();
    a.start(self,
            {QStringLiteral("worker"), connection, mode, QStringLiteral("1"), QString::number(kEditsPerWorkstation)});
    b.start(self, {QStringLiteral("worker"), connection, mode, QString::number(kEditsPerWorkstation + 1),
                   QString::number(kEditsPerWorkstation)});
    a.waitForFinished(-1);
    b.waitForFinished(-1);
    if (a.exitCode() != 0 || b.exitCode() != 0) {
        std::printf("a workstation failed: %d %d %s %s\n", a.exitCode(), b.exitCode(),
                    a.readAllStandardError().constData(), b.readAllStandardError().constData());
        return -1;
    }
    return std::max(a.readAllStandardOutput().trimmed().toLongLong(),
                    b.readAllStandardOutput().trimmed().toLongLong()) /
           1000.0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CurrentOperator().LoginId = QStringLiteral("sa");
    if (argc == 6 && QLatin1String(argv[1]) == QLatin1String("worker")) {
        const QString mode = QString::fromLatin1(argv[3]);
        if (mode.startsWith(QLatin1String("pay")))
            return WorkOnPay(QString::fromUtf8(argv[2]), mode.mid(3).toInt(), atoi(argv[4]), atoi(argv[5]));
        return Work(QString::fromUtf8(argv[2]), mode, atoi(argv[4]), atoi(argv[5]));
    }
    const QString engine = BenchEngine(argc, argv);
    TDatabase& db = AppDatabase();
    if (!TTestDatabase::ConnectFresh(db, engine))
        return 1;
    TSampleData::Options options;
    options.employees = 2 * kEditsPerWorkstation;
    TSampleData::Generate(db, options);
    TPayrollSampleData::Generate(db);
    const QString connection = db.ConnectionString();
    std::printf("engine %s: two workstations save %d edits each at once\n", qPrintable(engine), kEditsPerWorkstation);
    double plain = 1e18, versioned = 1e18;
    double pay = 1e18, profile = 1e18;
    for (int round = 0; round < 7; ++round) {
        plain = std::min(plain, Round(connection, QStringLiteral("plain")));
        versioned = std::min(versioned, Round(connection, QStringLiteral("versioned")));
        profile = std::min(profile, Round(connection, QStringLiteral("profile")));
        pay = std::min(pay, Round(connection, QStringLiteral("pay%1").arg(round + 1)));
    }
    std::printf("  plain update by key        %9.1f ms\n  versioned update           %9.1f ms   ratio %.3f\n", plain,
                versioned, versioned / plain);
    std::printf("  profile save               %9.1f ms\n", profile);
    std::printf("  pay sheet, one save        %9.1f ms\n", pay);
    // What the change log holds after the rounds: its rows with their indexes, per 10,000.
    QSqlQuery count = db.OpenQuery(QStringLiteral("select count(*) from changelog"));
    const double entries = count.next() ? count.value(0).toDouble() : 0;
    QSqlQuery size = db.OpenQuery(engine == QLatin1String("postgresql")
                                      ? QStringLiteral("select pg_total_relation_size('changelog')")
                                      : QStringLiteral("select sum(pgsize) from dbstat where name in (select name from "
                                                       "sqlite_master where tbl_name='changelog')"));
    const double bytes = size.next() ? size.value(0).toDouble() : 0;
    if (entries > 0)
        std::printf("  change log: %.0f entries, %.2f MB per 10,000\n", entries,
                    bytes / entries * 10000 / (1024 * 1024));
    return 0;
}
