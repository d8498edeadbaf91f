#include "payroll/PayrollTables.h"

#include "data/SchemaDef.h"
#include "data/TDatabase.h"
#include "payroll/TgzAccountTable.h"

#include <QSqlQuery>

namespace {

using namespace SchemaDef;

TTableDef GzAccountTable()
{
    // The spellings AcountName, AcountNotes, Acountable are those of the stored schema.
    return table("gz_account",
                 {
                     key("Id"),
                     rowVersion(),
                     text("AcountName", 50),
                     col("AcountNotes", T::Memo),
                     text("Acountable", 50),
                     col("Active", T::Boolean),
                     text("Architect", 50),
                     col("Architime", T::DateTime),
                 },
                 {"Id"});
}

TTableDef GzAccountfieldsTable()
{
    TTableDef t = table("gz_accountfields",
                        {
                            key("Id"), rowVersion(), col("AcountId", T::Integer), col("FieldType", T::Integer),
                            text("FieldLabel", 50), col("FieldIndex", T::Integer), col("FieldFormula", T::Memo),
                            col("FieldNote", T::Memo), col("IsTotal", T::Boolean),
                            col("Decimals", T::Integer), // of a number item's amounts; empty: 2
                            col("IsNet", T::Boolean),    // the set's net pay item (实发项目)
                        },
                        {"Id"});
    index(t, {"AcountId"});
    return t;
}

TTableDef GzAccountempTable()
{
    // One membership row per employee: the employee is the key; a null set means none.
    TTableDef t = table("gz_accountemp",
                        {
                            col("AccountId", T::Integer),
                            key("EmpId"),
                        },
                        {"EmpId"});
    index(t, {"AccountId"});
    return t;
}

TTableDef GzMonthTable()
{
    TTableDef t = table("gz_month",
                        {
                            key("Id"),
                            col("YearX", T::Integer),
                            col("MonthX", T::Integer),
                            col("Locked", T::Boolean),
                        },
                        {"Id"});
    uniqueIndex(t, {"YearX", "MonthX"}); // one pay month per year and month
    return t;
}

TTableDef GzMonthempTable()
{
    // Each set's own table holds at most one row per employee-month (its MonthempId).
    TTableDef t = table("gz_monthemp",
                        {
                            key("Id"),
                            rowVersion(), // raised by every save of the employee's pay row
                            col("MonthId", T::Integer),
                            col("EmpId", T::Integer),
                            text("EmpDeptId", 50),
                            col("MonthTotal", T::Float),
                            col("MonthPayment", T::Float),
                        },
                        {"Id"});
    uniqueIndex(t, {"MonthId", "EmpId"}); // one row per employee per month; also serves month lookups
    index(t, {"EmpId"});                  // pay history of one employee
    index(t, {"EmpDeptId"});              // department history and summaries (prefix match)
    return t;
}

} // namespace

QList<TTableDef> PayrollTables()
{
    QList<TTableDef> tables{GzAccountTable(), GzAccountfieldsTable(), GzAccountempTable(), GzMonthTable(),
                            GzMonthempTable()};
    // Data clearing empties the months with their rows and the memberships; the sets and
    // their items stay. Each set's own table goes before the employee-months.
    for (TTableDef& t : tables)
        if (t.name != QLatin1String("gz_account") && t.name != QLatin1String("gz_accountfields"))
            t.clearing = TTableDef::Clearing::Details;
    tables.last().clearFirst = [](TDatabase& db) {
        QStringList statements;
        QSqlQuery q = db.OpenQuery(QStringLiteral("select Id from gz_account order by Id"));
        while (q.next())
            statements << QStringLiteral("delete from %1").arg(TgzAccountTable::NameOf(q.value(0).toInt()));
        return statements;
    };
    return tables;
}
