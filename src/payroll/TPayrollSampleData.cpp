/*
 * Generates sample payroll data once: if gz_account already holds a row, it returns at once.
 * Otherwise it saves one account set through TgzAccountSet, saves ten items, and reads the items
 * back to get their ids. It then makes every employee in empjoin a member and, for twelve months
 * in turn, creates the month, fills its inputs with SQL updates, and lets TgzAccountableSet
 * compute and save the formulas. The same seed gives the same amounts for the same employees and
 * starting month.
 */
#include "payroll/TPayrollSampleData.h"

#include "data/TDatabase.h"
#include "data/TTransaction.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountTable.h"
#include "payroll/TgzAccountableSet.h"
#include "payroll/TgzAccountfieldsSet.h"
#include "payroll/TgzMonthSet.h"

#include <QDate>
#include <QSqlQuery>
#include <random>

void TPayrollSampleData::Generate(TDatabase& db, quint32 seed)
{
    {
        // Kept in its own block so the query is released before any write follows.
        QSqlQuery q = db.OpenQuery(QStringLiteral("select count(*) from gz_account"));
        if (q.next() && q.value(0).toInt() > 0)
            return;
    }
    std::mt19937 rng(seed);
    // Both ends are inclusive, so between(0, 1) acts as a coin toss.
    auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };

    TgzAccountSet sets(&db);
    sets.OpenAll();
    RgzAccount account;
    account.AcountName = QStringLiteral("职员工资");
    account.AcountNotes = QStringLiteral("示例账套");
    // A new account (Id 0) is inserted and read back, which sets account.Id; the items and table
    // name below need it.
    sets.SaveAccount(account);
    TgzAccountfieldsSet items(&db);
    items.OpenItems(account.Id);
    struct Item
    {
        const char* label;
        int type;
        const char* formula;
    };
    // Formulas name only items listed above them. The month updates use fields[0] to fields[3] by
    // position as base, post, bonus and travel.
    const Item list[] = {
        {"基本工资", RgzAccountfield::Number, ""},
        {"岗位工资", RgzAccountfield::Number, ""},
        {"绩效奖金", RgzAccountfield::Number, ""},
        {"交通补贴", RgzAccountfield::Number, ""},
        {"应发工资", RgzAccountfield::Number, "基本工资+岗位工资+绩效奖金+交通补贴"},
        {"养老保险", RgzAccountfield::Number, "应发工资*8%"},
        {"住房公积金", RgzAccountfield::Number, "应发工资*7%"},
        {"个人所得税", RgzAccountfield::Number,
         "CASE WHEN 应发工资-养老保险-住房公积金>5000 THEN (应发工资-养老保险-住房公积金-5000)*3% ELSE 0 END"},
        {"实发工资", RgzAccountfield::Number, "应发工资-养老保险-住房公积金-个人所得税"},
        {"备注", RgzAccountfield::Text, ""},
    };
    for (const Item& item : list) {
        RgzAccountfield f;
        f.AcountId = account.Id;
        f.FieldLabel = QString::fromUtf8(item.label);
        f.FieldType = item.type;
        f.FieldFormula = QString::fromUtf8(item.formula);
        // Only the gross pay item is marked as the total.
        f.IsTotal = f.FieldLabel == QStringLiteral("应发工资");
        items.SaveItem(f);
    }
    // Read back because the column names f<Id> exist only once the items have ids.
    const RgzAccountfields fields = TgzAccountfieldsSet::ItemsOf(db, account.Id);
    const QString table = TgzAccountTable::NameOf(account.Id);

    QList<int> employees;
    {
        TTransaction transaction(db);
        // The insert adds employees with no membership row at all, and the update then moves every
        // membership, old ones included, to this set; both run in one transaction.
        db.ExecSql(QStringLiteral("insert into gz_accountemp(AccountId, EmpId) select :A, EmpId from empjoin j where "
                                  "not exists (select 1 from gz_accountemp a where a.EmpId=j.EmpId)"),
                   {{QStringLiteral("A"), account.Id}});
        db.ExecSql(QStringLiteral("update gz_accountemp set AccountId=:A"), {{QStringLiteral("A"), account.Id}});
        transaction.Commit();
        QSqlQuery q = db.OpenQuery(QStringLiteral("select EmpId from empjoin order by EmpId"));
        while (q.next())
            employees << q.value(0).toInt();
    }

    // The twelve months before the current one.
    const QDate first = QDate::currentDate().addMonths(-12);
    for (int k = 0; k < 12; ++k) {
        const QDate day = first.addMonths(k);
        // Only the first month is created without the flag. The base, post and travel amounts set
        // at k == 0 therefore reach later months through the flagged creations.
        TgzMonthSet::CreateMonth(day.year(), day.month(), k > 0, db);
        TTransaction transaction(db);
        // The fragment ends inside an open parenthesis. Each use appends either ")" or " and
        // me.EmpId=:EmpId)" to close the subquery.
        const QString rows = QStringLiteral(" where MonthempId in (select me.Id from gz_monthemp me, gz_month m where "
                                            "me.MonthId=m.Id and m.YearX=%1 and m.MonthX=%2")
                                 .arg(day.year())
                                 .arg(day.month());
        if (k == 0) {
            // Each employee's own base and post pay, kept by the copies that follow.
            const QString update = QStringLiteral("update %1 set %2=:Base, %3=:Post, %4=:Travel") + rows +
                                   QStringLiteral(" and me.EmpId=:EmpId)");
            const QString text = update.arg(table, fields[0].FieldName(), fields[1].FieldName(), fields[3].FieldName());
            for (int emp : employees)
                db.ExecSql(text, {{QStringLiteral("Base"), 100.0 * between(30, 120)},
                                  {QStringLiteral("Post"), 100.0 * between(5, 40)},
                                  {QStringLiteral("Travel"), between(0, 1) ? 300.0 : 0.0},
                                  {QStringLiteral("EmpId"), emp}});
        }
        // The bonus follows the month; a raise of 5% in the seventh month.
        db.ExecSql(QStringLiteral("update %1 set %2=ROUND(%3*%4)")
                       .arg(table, fields[2].FieldName(), fields[0].FieldName())
                       .arg(0.1 + 0.02 * between(0, 10)) +
                   rows + QLatin1Char(')'));
        // The raise comes after the bonus update, so the seventh month's bonus still uses the old
        // base; later months copy the raised base.
        if (k == 6)
            db.ExecSql(QStringLiteral("update %1 set %2=ROUND(%2*1.05)").arg(table, fields[0].FieldName()) + rows +
                       QLatin1Char(')'));
        transaction.Commit();
        // The formulas and the gross pay, as the pay sheet saves them.
        TgzAccountableSet sheet(account, &db);
        sheet.OpenMonth(day.year(), day.month(), false);
        sheet.SaveSheet();
    }
}
