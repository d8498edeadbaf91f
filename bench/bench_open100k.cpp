// Opens 100,000 rows of 12 columns through TRecordSet::OpenSql and compares with plain
// QSqlQuery iteration over the same rows in the same run; prints time ratio and bytes per row.
// Usage: bench_open100k [sqlite|postgresql] [rows]
#include "data/TDatabase.h"
#include "data/TRecordSet.h"
#include "data/TTransaction.h"
#include "support/BenchEngine.h"
#include "support/TResidentMemory.h"
#include "support/TTestDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <cstdio>

namespace {

void Fill(TDatabase& db, int rows)
{
    // Salary's type comes from the dialect's float column type (asked with a throwaway column name
    // x), so one statement works on either engine.
    db.ExecCommand(QStringLiteral("create table benchrows (Id integer not null primary key, Code varchar(20), "
                                  "Name varchar(50), Sex varchar(2), Birthday date, DeptId varchar(20), "
                                  "Duty varchar(50), Salary %1, Phone varchar(30), Address varchar(100), "
                                  "JoinDate date, Note varchar(100))")
                       .arg(db.Dialect().ColumnType({QStringLiteral("x"), TColumnType::Float})));
    // All inserts run in one transaction, committed at the end.
    TTransaction t(db);
    const QString sql =
        QStringLiteral("insert into benchrows values "
                       "(:Id,:Code,:Name,:Sex,:Birthday,:DeptId,:Duty,:Salary,:Phone,:Address,:JoinDate,:Note)");
    for (int i = 1; i <= rows; ++i) {
        // Values come from the row index; Note is always a null string.
        db.ExecSql(sql, {DBParam("Id", i), DBParam("Code", QStringLiteral("E%1").arg(i, 6, 10, QLatin1Char('0'))),
                         DBParam("Name", QStringLiteral("张%1").arg(i % 977)), DBParam("Sex", i % 2 ? "男" : "女"),
                         DBParam("Birthday", QDate(1960 + i % 40, 1 + i % 12, 1 + i % 28)),
                         DBParam("DeptId", QStringLiteral("01%1").arg(i % 50, 2, 10, QLatin1Char('0'))),
                         DBParam("Duty", QStringLiteral("职员")), DBParam("Salary", 3000.0 + i % 5000),
                         DBParam("Phone", QStringLiteral("1380000%1").arg(i % 10000, 4, 10, QLatin1Char('0'))),
                         DBParam("Address", QStringLiteral("某市某区某路%1号").arg(i % 300)),
                         DBParam("JoinDate", QDate(2000 + i % 20, 1 + i % 12, 1)), DBParam("Note", QString())});
    }
    t.Commit();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString engine = BenchEngine(argc, argv);
    const int rows = argc > 2 ? atoi(argv[2]) : 100000;
    TDatabase& db = AppDatabase();
    if (!TTestDatabase::ConnectFresh(db, engine))
        return 1;
    Fill(db, rows);
    const QString select = QStringLiteral("select * from benchrows");

    // Both start at 1e18, so std::min takes the first round's time.
    double plainMs = 1e18;
    double storeMs = 1e18;
    qint64 storeBytes = 0;
    qint64 rssDeltaKb = 0;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        // The cache first in round 0, so that its memory growth is not hidden by the
        // memory the plain iteration freed.
        const qint64 before = ResidentKb();
        timer.start();
        TRecordSet set;
        // A row count other than rows ends the run with exit code 3.
        if (set.OpenSql(select) != rows)
            return 3;
        storeMs = std::min(storeMs, timer.nsecsElapsed() / 1e6);
        // Memory growth is read only in round 0; later rounds would only reuse memory already
        // taken.
        if (round == 0)
            rssDeltaKb = ResidentKb() - before;
        // Overwritten each round, so the count printed is the last round's.
        storeBytes = set.DataSet().ApproximateBytes();

        timer.restart();
        {
            QSqlQuery q = db.OpenQuery(select);
            qint64 touched = 0;
            // Each of the 12 columns is read and its non-null values counted, so every value is
            // fetched; a count of zero exits with 2.
            while (q.next())
                for (int c = 0; c < 12; ++c)
                    touched += q.value(c).isNull() ? 0 : 1;
            if (touched == 0)
                return 2;
        }
        // Read after the block, so the plain time includes destroying the query.
        plainMs = std::min(plainMs, timer.nsecsElapsed() / 1e6);
    }
    std::printf("engine %s, %d rows x 12 columns (best of 3)\n", qPrintable(engine), rows);
    std::printf("  plain QSqlQuery iteration: %8.1f ms\n", plainMs);
    std::printf("  TRecordSet::OpenSql:       %8.1f ms   ratio %.2f\n", storeMs, storeMs / plainMs);
    std::printf("  cache: %.0f bytes/row (counted), resident growth %.0f bytes/row\n", double(storeBytes) / rows,
                rssDeltaKb * 1024.0 / rows);
    return 0;
}
