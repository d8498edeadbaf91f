#include "maintenance/TDataClearer.h"

#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "maintenance/TDatabaseBackup.h"
#include "payroll/TgzAccountTable.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

bool HasTable(TDatabase& db, const QString& table)
{
    return db.Connection().tables().contains(table, Qt::CaseInsensitive);
}

} // namespace

QStringList TDataClearer::Statements(TDatabase& db, Range range)
{
    QStringList statements;
    // Every pay month with its sheet rows and employee-month rows.
    QList<int> sets;
    {
        QSqlQuery q = db.OpenQuery(QStringLiteral("select Id from gz_account order by Id"));
        while (q.next())
            sets << q.value(0).toInt();
    }
    for (int id : std::as_const(sets))
        if (HasTable(db, TgzAccountTable::NameOf(id)))
            statements << QStringLiteral("delete from %1").arg(TgzAccountTable::NameOf(id));
    statements << QStringLiteral("delete from gz_monthemp");
    if (HasTable(db, QStringLiteral("gz_month")))
        statements << QStringLiteral("delete from gz_month");
    for (const char* table : {"gz_accountemp", "certificates", "tests", "Zpapply", "Zpjobs", "Trains", "TrainCourses",
                              "TrainOrgans", "contracts", "postmove", "rewards", "vacation"})
        statements << QStringLiteral("delete from %1").arg(QLatin1String(table));
    if (range == Range::All)
        for (const char* table : {"empback", "empjout", "empjoin", "photo", "empimages", "employee", "department"})
            statements << QStringLiteral("delete from %1").arg(QLatin1String(table));
    return statements;
}

void TDataClearer::Clear(TDatabase& db, Range range)
{
    TTransaction transaction(db);
    for (const QString& statement : Statements(db, range))
        db.ExecCommand(statement);
    db.NewGeneration(); // other workstations' next saves are refused until they log in again
    transaction.Commit();
}

QString TDataClearer::SafetyFolder(TDatabase& db, const QString& fallback)
{
    const QString dir = TDatabaseBackup::LoadPlan(db).BackDir.trimmed();
    return dir.isEmpty() || !QFileInfo(QDir::fromNativeSeparators(dir)).isDir() ? fallback
                                                                                : QDir::fromNativeSeparators(dir);
}

QString TDataClearer::SafetyBackup(TDatabase& db, const QString& folder)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        throw TQmError(QStringLiteral("备份目录不存在: %1").arg(QDir::toNativeSeparators(folder)));
    const QDir dir(folder);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString file = dir.filePath(QStringLiteral("clear%1.bak").arg(stamp));
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = dir.filePath(QStringLiteral("clear%1-%2.bak").arg(stamp).arg(n));
    TDatabaseBackup::BackupTo(db, file);
    return file;
}
