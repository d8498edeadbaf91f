// The on-job register at scale: a generated organisation of 10,000 and 100,000 employees;
// opening the register unfiltered and with a name + department criterion, loading one profile
// with its photo, saving it and deleting one employee, each beside the bare QSqlQuery of the
// same statement in the same run (on SQLite also the sqlite3 shell running the register's
// statement); and the memory of the open register.
// Usage: bench_employees [sqlite|postgresql] [sizes...]
#include "data/TDatabase.h"
#include "personnel/TEmponSet.h"
#include "personnel/TEmponWhere.h"
#include "personnel/TSampleData.h"
#include "security/TOperator.h"
#include "support/BenchEngine.h"
#include "support/TResidentMemory.h"
#include "support/TTestDatabase.h"
#include "support/Timing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>

namespace {

// Reads every column of every row and throws the values away, so the bare timing also pays for
// fetching values, not only for stepping through the rows.
void Bare(const QString& sql)
{
    QSqlQuery q = AppDatabase().OpenQuery(sql);
    // The column count is read once from the record, before the loop, instead of once per row.
    const int columns = q.record().count();
    while (q.next())
        for (int c = 0; c < columns; ++c)
            q.value(c);
}

// The sqlite3 shell running a statement on the database file, output thrown away (the
// measure the register is held to on SQLite); false when the shell is missing or fails.
bool Shell(const QString& file, const QString& sql)
{
    QProcess shell;
    // Output goes to the null device, so the shell's time covers running the statement and not
    // writing out its rows.
    shell.setStandardOutputFile(QProcess::nullDevice());
    // With -batch and the file and statement as arguments, the shell opens the database, runs that
    // one statement and exits.
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), file, sql});
    // waitForFinished(-1) waits without a timeout; a shell that cannot start, crashes or exits
    // nonzero gives false.
    return shell.waitForFinished(-1) && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

void Report(const char* what, double ours, double bare)
{
    // A bare time of zero prints ratio 0.00 instead of dividing by zero; for example 120.0 ms
    // against 80.0 ms prints ratio 1.50.
    std::printf("  %-34s %9.1f ms   bare SQL %9.1f ms   ratio %.2f\n", what, ours, bare, bare > 0 ? ours / bare : 0.0);
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before the QGuiApplication is built, so the offscreen platform is chosen and no display
    // is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString engine = BenchEngine(argc, argv);
    // Sizes are the arguments after the engine, argv[2] onward; atoi turns a non-numeric argument
    // into 0.
    QList<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes << atoi(argv[i]);
    if (sizes.isEmpty())
        sizes = {10000, 100000};
    CurrentOperator().LoginId = QStringLiteral("sa");

    for (int size : sizes) {
        TDatabase& db = AppDatabase();
        // Each size starts from a freshly connected database; a failed connection ends the run
        // with exit code 1.
        if (!TTestDatabase::ConnectFresh(db, engine))
            return 1;
        QElapsedTimer fill;
        fill.start();
        TSampleData::Options options;
        options.employees = size;
        TSampleData::Generate(db, options);
        // On PostgreSQL, analyze refreshes the planner statistics after the bulk fill, before any
        // statement is timed.
        if (engine == QLatin1String("postgresql"))
            db.ExecCommand(QStringLiteral("analyze"));
        std::printf("engine %s, %d employees (generated in %.1f s)\n", qPrintable(engine), size,
                    fill.elapsed() / 1000.0);

        // The trailing space lets the criterion's conditions be appended directly to the
        // register's base statement.
        const QString all = TEmponSet::kBaseSql + QLatin1Char(' ');
        {
            // Resident size is sampled before the first open; the growth is divided by the row
            // count to give bytes per row.
            const qint64 before = ResidentKb();
            TEmponSet set;
            QElapsedTimer t;
            t.start();
            set.OpenWhere();
            // The first open is timed alone, outside the best-of-three, so any one-time cost of a
            // first run shows here.
            const double first = t.nsecsElapsed() / 1e6;
            const qint64 grown = ResidentKb() - before;
            std::printf(
                "  register open, first time: %.1f ms, %d rows, resident growth %.0f bytes/row, cache %.0f bytes/row\n",
                first, set.RecordCount(), grown * 1024.0 / qMax(1, set.RecordCount()),
                double(set.DataSet().ApproximateBytes()) / qMax(1, set.RecordCount()));
        }
        // Each pass builds and opens a new set, so every repetition pays for the whole open.
        const double open = BestOfThreeMs([] {
            TEmponSet set;
            set.OpenWhere();
        });
        Report("open unfiltered", open, BestOfThreeMs([&] { Bare(all); }));
        if (engine == QLatin1String("sqlite")) {
            const QString file = db.DataSourceName();
            // The shell gets the statement as Translate renders it for this connection.
            const QString sql = db.Translate(all);
            bool ran = true;
            // ran stays true only if every shell pass succeeds; after any failure the shell line
            // is not printed.
            const double shell = BestOfThreeMs([&] { ran = Shell(file, sql) && ran; });
            if (ran)
                std::printf("  %-34s %9.1f ms   sqlite3 shell %6.1f ms   ratio %.2f\n", "open unfiltered", open, shell,
                            open / shell);
        }

        TEmponWhere where;
        where.SetValue(QStringLiteral("Name"), QStringLiteral("王"));
        where.SetValue(QStringLiteral("DeptId"), QStringLiteral("04"));
        // The bare side runs the base statement plus the criterion's conditions rendered for this
        // database.
        const QString filtered = all + where.Conditions(db);
        int found = 0;
        Report("open name + department", BestOfThreeMs([&] {
                   TEmponSet set;
                   // OpenWhere's result is kept as the number of matching rows printed below.
                   found = set.OpenWhere(&where);
               }),
               BestOfThreeMs([&] { Bare(filtered); }));
        std::printf("  (%d rows match)\n", found);

        // One profile with a photo: employee 1 has one (every tenth gets one).
        REmployee e;
        // e, j and images are filled by the profile load and then reused, so the saves write back
        // a loaded profile.
        REmpjoin j;
        REmpimgs images;
        Report("load one profile with photo", BestOfThreeMs([&] { TEmponSet::FetchEmployee(1, 0, images, j, e); }),
               BestOfThreeMs([&] {
                   Bare(QStringLiteral(
                       "select e.*, d.* from employee e inner join empjoin d on e.Id=d.EmpId where e.Id=1"));
                   Bare(QStringLiteral("select Ext, Photo from photo where EmpId=1"));
                   Bare(QStringLiteral("select * from empimages where EmpId=1"));
               }));
        TEmponSet one;
        one.OpenById(1);
        // The bare side runs the statements of a profile save straight through QSqlQuery: the
        // employee row, the employment look-up and row, the photo look-up and row, in a transaction.
        const QString translatedUpdate =
            db.Translate(QStringLiteral("update employee set Name=?,Tel=?,Address=?,Birthday=? where Id=?"));
        // Each pass sets the same telephone number, so every repetition saves the same values.
        Report("save one profile", BestOfThreeMs([&] {
                   e.Tel = QStringLiteral("13800000000");
                   one.SaveRecord(e, j, images);
               }),
               BestOfThreeMs([&] {
                   QSqlDatabase& c = db.Connection();
                   c.transaction();
                   QSqlQuery u(c);
                   u.prepare(translatedUpdate);
                   // Values are bound by position, in placeholder order: Name, Tel, Address,
                   // Birthday, then Id 1.
                   for (const QVariant& v :
                        {QVariant(e.Name), QVariant(e.Tel), QVariant(e.Address), e.Birthday, QVariant(1)})
                       u.addBindValue(v);
                   u.exec();
                   QSqlQuery s1(c);
                   s1.exec(QStringLiteral("select EmpId from empjoin where EmpId=1"));
                   QSqlQuery u2(c);
                   u2.exec(QStringLiteral("update empjoin set Dutydate=JoinDate where EmpId=1"));
                   QSqlQuery s2(c);
                   s2.exec(QStringLiteral("select EmpId from photo where EmpId=1"));
                   QSqlQuery u3(c);
                   u3.prepare(QStringLiteral("update photo set Photo=? where EmpId=1"));
                   u3.addBindValue(e.Photo);
                   u3.exec();
                   c.commit();
               }));
        // Ids are deleted counting down from size. next is shared by both sides, so no id is
        // deleted twice: if each side runs three times, the register deletes 10000, 9999 and 9998,
        // then the bare side deletes 9997, 9996 and 9995.
        int next = size;
        // Dependent rows go first and the employee row last; empback rows are found through
        // empjout, so they are deleted before empjout.
        const QStringList cascade{"delete from certificates where EmpId=%1",
                                  "delete from tests where EmpId=%1",
                                  "delete from empimages where EmpId=%1",
                                  "delete from Zpapply where EmpId=%1",
                                  "delete from empjoin where EmpId=%1",
                                  "delete from empback where JoutId in (select Id from empjout where EmpId=%1)",
                                  "delete from empjout where EmpId=%1",
                                  "delete from photo where EmpId=%1",
                                  "delete from postmove where EmpId=%1",
                                  "delete from vacation where EmpId=%1",
                                  "delete from employee where Id=%1"};
        Report("delete one employee", BestOfThreeMs([&] {
                   REmployee victim;
                   victim.Id = next--;
                   TEmponSet::DeleteEmployee(victim);
               }),
               BestOfThreeMs([&] {
                   QSqlDatabase& c = db.Connection();
                   c.transaction();
                   const int id = next--;
                   for (const QString& sql : cascade) {
                       QSqlQuery q(c);
                       // Each statement gets its own QSqlQuery, with the id put in by arg.
                       q.exec(sql.arg(id));
                   }
                   c.commit();
               }));
    }
    return 0;
}
