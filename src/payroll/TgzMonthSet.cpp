/*
 * Creates, deletes and locks pay months over gz_month, the employee-months in gz_monthemp and each
 * salary set's own row table, whose table names AllSets reads from gz_account. CreateMonth writes
 * membership rows, employee-months and set rows in one transaction by INSERT ... SELECT,
 * optionally copying last month's typed items, then has StoreComputedValues fill the formula
 * values before it commits. DeleteMonth takes the month row's lock, refuses a locked month and
 * deletes the set rows before the employee-months and the month they hang from. The instance
 * members read the month list that OpenMonths loads, and PreviousMonth and NextMonth step a year
 * and month.
 */
#include "payroll/TgzMonthSet.h"

#include "data/TChangeLog.h"
#include "data/TDataSet.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzAccountfieldsSet.h"

#include <QSqlQuery>

namespace {

struct SetTable
{
    int id;
    QString table;
};

// Every set in Id order, so each per-set loop below visits the tables in the same order.
QList<SetTable> AllSets(TDatabase& db)
{
    QList<SetTable> sets;
    QSqlQuery q = db.OpenQuery(QStringLiteral("select Id, Acountable from gz_account order by Id"));
    while (q.next())
        sets.append({q.value(0).toInt(), q.value(1).toString()});
    return sets;
}

// The first column of the first row as an integer; 0 when the query returns no row, and a NULL
// value also reads as 0.
int Scalar(TDatabase& db, const QString& sql, const TDBParameters& params)
{
    QSqlQuery q = db.OpenQuery(sql, params);
    return q.next() ? q.value(0).toInt() : 0;
}

TDBParameters YearMonth(int year, int month)
{
    return {{QStringLiteral("YearX"), year}, {QStringLiteral("MonthX"), month}};
}

// The month's Id, read under its row's lock; 0 when there is no such month.
int LockMonth(TDatabase& db, int year, int month, bool* locked = nullptr)
{
    // The update changes nothing, but inside the transaction it holds the month row's write lock
    // until the transaction ends. A SetMonthLocked on another connection therefore waits instead
    // of locking the month between this check and the deletes that follow it.
    db.ExecSql(QStringLiteral("update gz_month set Locked=Locked where YearX=:YearX and MonthX=:MonthX"),
               YearMonth(year, month));
    QSqlQuery q = db.OpenQuery(QStringLiteral("select Id, Locked from gz_month where YearX=:YearX and MonthX=:MonthX"),
                               YearMonth(year, month));
    // When the month is missing, *locked keeps whatever the caller set.
    if (!q.next())
        return 0;
    if (locked)
        *locked = q.value(1).toBool();
    return q.value(0).toInt();
}

// A month as the change log names it: "2026-03".
QString LoggedMonth(int year, int month)
{
    return QStringLiteral("%1-%2").arg(year).arg(month, 2, 10, QLatin1Char('0'));
}

QString LockedMessage(int year, int month)
{
    return QStringLiteral("对不起, %1年%2月工资数据已锁定.").arg(year).arg(month);
}

} // namespace

// ReadMonth and LocateMonth read these columns from the rows OpenMonths loads with select *.
TgzMonthSet::TgzMonthSet(TDatabase* db) : TQuerySet(db)
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"));
    AddField(TFieldKind::Integer, QStringLiteral("YearX"), -1, true, QStringLiteral("年"));
    AddField(TFieldKind::Integer, QStringLiteral("MonthX"), -1, true, QStringLiteral("月"));
}

int TgzMonthSet::OpenMonths()
{
    return OpenSql(QStringLiteral("select * from gz_month order by YearX, MonthX"));
}

void TgzMonthSet::ReadMonth(int& year, int& month) const
{
    year = FieldByName(QStringLiteral("YearX"))->AsInteger();
    month = FieldByName(QStringLiteral("MonthX"))->AsInteger();
}

// Scans the loaded rows in order and makes the first match current; when nothing matches, the
// current record stays where it was and false is returned.
bool TgzMonthSet::LocateMonth(int year, int month)
{
    TDataSet& ds = DataSet();
    const int y = ds.FieldByName(QStringLiteral("YearX"))->Index();
    const int m = ds.FieldByName(QStringLiteral("MonthX"))->Index();
    for (int row = 0; row < ds.RecordCount(); ++row)
        if (ds.Value(row, y).toInt() == year && ds.Value(row, m).toInt() == month) {
            ds.SetRecNo(row);
            return true;
        }
    return false;
}

bool TgzMonthSet::MonthExists(int year, int month, TDatabase& db)
{
    QSqlQuery q = db.OpenQuery(QStringLiteral("select 1 from gz_month where YearX=:YearX and MonthX=:MonthX"),
                               YearMonth(year, month));
    return q.next();
}

void TgzMonthSet::CheckMonth(int year, int month)
{
    if (year < 1900 || year > 9999)
        throw TQmError(QStringLiteral("年份必须在1900到9999之间"));
    if (month < 1 || month > 12)
        throw TQmError(QStringLiteral("月份必须在1到12之间"));
}

QStringList TgzMonthSet::CreateMonth(int year, int month, bool copy, TDatabase& db)
{
    CheckMonth(year, month);
    // The source month is derived even without a copy: 2026-01 gives 2025-12, which the copy check
    // and the source Id lookup use.
    int sourceYear = year;
    int sourceMonth = month;
    PreviousMonth(sourceYear, sourceMonth);
    QStringList withoutSet;
    TTransaction transaction(db);
    // Checked inside the transaction and before a key is taken, so a repeated request is refused
    // with the same message as the unique-key case below.
    if (MonthExists(year, month, db))
        throw TQmError(QStringLiteral("\r\n该月份工资表已经存在,不能重复创建"));
    if (copy && !MonthExists(sourceYear, sourceMonth, db))
        throw TQmError(QStringLiteral("上月工资数据不存在,不能复制."));
    const int monthId = db.NewId(QStringLiteral("gz_month"));
    try {
        TTransaction insert(db); // a savepoint: after a refusal the transaction can still ask why
        db.ExecSql(
            QStringLiteral("insert into gz_month(Id, YearX, MonthX, Locked)values(:Id, :YearX, :MonthX, :Locked)"),
            {{QStringLiteral("Id"), monthId},
             {QStringLiteral("YearX"), year},
             {QStringLiteral("MonthX"), month},
             {QStringLiteral("Locked"), false}});
        insert.Commit();
    } catch (const TQmError&) {
        // Another workstation created it meanwhile: the unique key on (YearX, MonthX) refused ours.
        if (MonthExists(year, month, db))
            throw TQmError(QStringLiteral("\r\n该月份工资表已经存在,不能重复创建"));
        // Any other refusal of the insert is passed up unchanged.
        throw;
    }
    // Every joined employee has a membership row (no set) before the sheets are filled.
    db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) select null, ej.EmpId from empjoin ej "
                              "where not exists (select 1 from gz_accountemp x where x.EmpId=ej.EmpId)"));
    // Only members of a set are paid in the month: an employee given a set later is added
    // to it then (从在职库中添加).
    const QString inASet = QStringLiteral("exists (select 1 from gz_accountemp ae inner join gz_account a on "
                                          "a.Id=ae.AccountId where ae.EmpId=e.Id)");
    // Employees whose JoutId is null but who belong to no existing set; only their names are
    // collected, at the end.
    const QString onJobWithoutSet =
        QStringLiteral("from employee e inner join empjoin ej on ej.EmpId=e.Id where e.JoutId is null and not ") +
        inASet;
    const QString onJob =
        QStringLiteral("from employee e inner join empjoin ej on ej.EmpId=e.Id where e.JoutId is null and ") + inASet;
    // When nobody qualifies, no keys are reserved and no employee-months are written.
    const int employees = Scalar(db, QStringLiteral("select count(*) ") + onJob, {});
    if (employees > 0) {
        // One run of keys for all employee-months. With first 500 and three employees, row_number
        // gives 500, 501 and 502, in employee Id order.
        const int first = db.NewId(QStringLiteral("gz_monthemp"), employees);
        db.ExecSql(QStringLiteral("insert into gz_monthemp(Id, MonthId, EmpId, EmpDeptId) select "
                                  ":First + row_number() over (order by e.Id) - 1, :MonthId, e.Id, ej.DutyDeptId ") +
                       onJob,
                   {{QStringLiteral("First"), first}, {QStringLiteral("MonthId"), monthId}});
    }
    // With the copy a set's row takes the typed items of the employee's row of the month
    // before as it is inserted (formulas are computed below): one statement a set, and no
    // second pass over rows just written.
    const int source = copy
                           ? Scalar(db, QStringLiteral("select Id from gz_month where YearX=:YearX and MonthX=:MonthX"),
                                    YearMonth(sourceYear, sourceMonth))
                           : 0;
    // The employee-months just written are many rows the planner has not seen yet: PostgreSQL
    // joined them to the month before by nested scans without this (minutes instead of a
    // tenth of a second).
    if (const QString analyze = db.Dialect().AnalyzeStatement(QStringLiteral("gz_monthemp"));
        copy && !analyze.isEmpty())
        db.ExecCommand(analyze);
    // For each set, every member's employee-month of the new month gets one row in that set's
    // table.
    for (const SetTable& set : AllSets(db)) {
        const QString members = QStringLiteral(
            "from gz_monthemp me inner join gz_accountemp ae on ae.EmpId=me.EmpId where me.MonthId=:MonthId "
            "and ae.AccountId=:AccountId");
        const TDBParameters params{{QStringLiteral("MonthId"), monthId}, {QStringLiteral("AccountId"), set.id}};
        // A set with no member this month is skipped, so no keys are reserved in its table.
        const int rows = Scalar(db, QStringLiteral("select count(*) ") + members, params);
        if (rows == 0)
            continue;
        QString columns;
        QString values;
        QString copied;
        if (copy) {
            QString sourceColumns;
            // Only items without a formula are copied; formula items are left for
            // StoreComputedValues.
            for (const RgzAccountfield& item : TgzAccountfieldsSet::ItemsOf(db, set.id)) {
                if (item.HasFormula())
                    continue;
                columns += QStringLiteral(", ") + item.FieldName();
                values += QStringLiteral(", s.") + item.FieldName();
                sourceColumns += QStringLiteral(", tb.") + item.FieldName();
            }
            // With no typed items there is nothing to join, and the insert writes only Id and
            // MonthempId. Because the join is a left join, an employee with no row in this table
            // last month is still inserted, with NULL in the copied columns.
            if (!columns.isEmpty())
                copied = QStringLiteral(" left join (select sme.EmpId%1 from %2 tb inner join gz_monthemp sme on "
                                        "sme.Id=tb.MonthempId where sme.MonthId=%3) s on s.EmpId=me.EmpId")
                             .arg(sourceColumns, set.table)
                             .arg(source);
        }
        // Keys run from first in me.Id order, as for the employee-months above.
        const int first = db.NewId(set.table, rows);
        // The multi-argument arg fills %1 to %4 in one pass, so text already placed is not
        // searched again for markers.
        db.ExecSql(QStringLiteral("insert into %1(Id, MonthempId%2) select :First + row_number() over (order by me.Id) "
                                  "- 1, me.Id%3 from gz_monthemp me inner join gz_accountemp ae on ae.EmpId=me.EmpId%4 "
                                  "where me.MonthId=:MonthId and ae.AccountId=:AccountId")
                       .arg(set.table, columns, values, copied),
                   TDBParameters(params) << TDBParameter{QStringLiteral("First"), first});
    }
    {
        // These employees received no employee-month, because onJob requires membership in a set.
        QSqlQuery q =
            db.OpenQuery(QStringLiteral("select e.Name ") + onJobWithoutSet + QStringLiteral(" order by e.Id"));
        while (q.next())
            withoutSet << q.value(0).toString();
    }
    // Runs before the commit, so the formula values and gross pay are committed together with the
    // rows they belong to.
    StoreComputedValues(year, month, db);
    // The count logged is the number of employee-months written.
    TChangeLog::Operation(db, TChangeLog::Action::Insert, QStringLiteral("gz_month"), LoggedMonth(year, month),
                          QStringLiteral("新建 %1 月工资, %2 人%3")
                              .arg(LoggedMonth(year, month))
                              .arg(employees)
                              .arg(copy ? QStringLiteral(", 复制上月数据") : QString()));
    transaction.Commit();
    return withoutSet;
}

void TgzMonthSet::StoreComputedValues(int year, int month, TDatabase& db)
{
    // What the sheet shows is what is stored: the summaries and the history read the stored
    // values, so a new month holds its formulas' values and gross pay from the start.
    for (const SetTable& set : AllSets(db)) {
        // Only Id and Acountable are filled in, from gz_account.
        RgzAccount account;
        account.Id = set.id;
        account.Acountable = set.table;
        TgzAccountableSet sheet(account, &db);
        // A set with no rows in the month is skipped.
        if (sheet.OpenMonth(year, month, false) > 0)
            sheet.StoreComputed();
    }
}

void TgzMonthSet::DeleteMonth(int year, int month, bool ownTransaction, TDatabase& db)
{
    // Without a transaction of its own, the deletes run inside the caller's transaction, and the
    // row lock taken by LockMonth lasts as long as that transaction.
    std::unique_ptr<TTransaction> transaction;
    if (ownTransaction)
        transaction = std::make_unique<TTransaction>(db);
    bool locked = false;
    const int monthId = LockMonth(db, year, month, &locked);
    // A missing month is not an error: the call returns quietly, committing its own transaction
    // when it has one.
    if (monthId == 0) {
        if (transaction)
            transaction->Commit();
        return;
    }
    // Refused before anything is logged or deleted.
    if (locked)
        throw TQmError(LockedMessage(year, month));
    const TDBParameters id{{QStringLiteral("MonthId"), monthId}};
    // Logged first, while gz_monthemp still holds the month's rows to count.
    TChangeLog::Operation(
        db, TChangeLog::Action::Delete, QStringLiteral("gz_month"), LoggedMonth(year, month),
        QStringLiteral("删除 %1 月工资, %2 人")
            .arg(LoggedMonth(year, month))
            .arg(Scalar(db, QStringLiteral("select count(*) from gz_monthemp where MonthId=:MonthId"), id)));
    // Set rows go first: their subquery finds them through gz_monthemp, which would return nothing
    // once the employee-months were deleted.
    for (const SetTable& set : AllSets(db))
        db.ExecSql(
            QStringLiteral("delete from %1 where MonthempId in (select Id from gz_monthemp where MonthId=:MonthId)")
                .arg(set.table),
            id);
    db.ExecSql(QStringLiteral("delete from gz_monthemp where MonthId=:MonthId"), id);
    db.ExecSql(QStringLiteral("delete from gz_month where Id=:MonthId"), id);
    if (transaction)
        transaction->Commit();
}

// Same order as DeleteMonth, but with no lock check and no transaction of its own.
void TgzMonthSet::DeleteAllMonths(TDatabase& db)
{
    for (const SetTable& set : AllSets(db))
        db.ExecSql(QStringLiteral("delete from %1").arg(set.table));
    db.ExecSql(QStringLiteral("delete from gz_monthemp"));
    db.ExecSql(QStringLiteral("delete from gz_month"));
}

bool TgzMonthSet::SetMonthLocked(int year, int month, bool locked, TDatabase& db)
{
    TTransaction transaction(db);
    // Exactly one affected row means the month exists. Otherwise false is returned with no change
    // log entry and no commit.
    if (db.ExecSql(QStringLiteral("update gz_month set Locked=:Locked where YearX=:YearX and MonthX=:MonthX"),
                   TDBParameters(YearMonth(year, month)) << TDBParameter{QStringLiteral("Locked"), locked}) != 1)
        return false;
    const QString yearMonth = LoggedMonth(year, month);
    TChangeLog::Operation(
        db, locked ? TChangeLog::Action::Lock : TChangeLog::Action::Unlock, QStringLiteral("gz_month"), yearMonth,
        (locked ? QStringLiteral("锁定 %1 月工资") : QStringLiteral("解锁 %1 月工资")).arg(yearMonth));
    transaction.Commit();
    return true;
}

bool TgzMonthSet::IsMonthLocked(int year, int month, TDatabase& db)
{
    QSqlQuery q = db.OpenQuery(QStringLiteral("select Locked from gz_month where YearX=:YearX and MonthX=:MonthX"),
                               YearMonth(year, month));
    // A missing month reads as unlocked.
    return q.next() && q.value(0).toBool();
}

void TgzMonthSet::PreviousMonth(int& year, int& month)
{
    // Any month below 2 steps back into December of the year before: 2026-01 becomes 2025-12.
    if (month < 2) {
        --year;
        month = 12;
    } else {
        --month;
    }
}

void TgzMonthSet::NextMonth(int& year, int& month)
{
    // Any month above 11 steps into January of the next year: 2025-12 becomes 2026-01.
    if (month > 11) {
        ++year;
        month = 1;
    } else {
        ++month;
    }
}
