/*
 * Creates the ready-made salary set: it saves the set record, then saves its thirteen items in
 * calculation order, all inside one transaction that is committed only after the last item is
 * saved.
 */
#include "payroll/TgzReadySet.h"

#include "data/TTransaction.h"
#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountfieldsSet.h"

const QString& TgzReadySet::Name()
{
    static const QString name = QStringLiteral("职员工资(社保个税)");
    return name;
}

RgzAccount TgzReadySet::Create(TDatabase& db)
{
    struct Item
    {
        const char* label;
        const char* formula;
    };
    // Each formula names only items listed above it, and an empty formula leaves the item a typed
    // amount. Example: 应发工资 10000 gives 养老保险 800, 医疗保险 200 and 失业保险 50; with 住房公积金 1000 and 专项附加扣除
    // 1000, 应纳税所得额 is 10000-800-200-50-1000-5000-1000 = 1950.
    static const Item items[] = {
        {"基本工资", ""},
        {"岗位工资", ""},
        {"绩效奖金", ""},
        {"加班费", ""},
        {"应发工资", "基本工资+岗位工资+绩效奖金+加班费"},
        {"养老保险", "应发工资*8%"},
        {"医疗保险", "应发工资*2%"},
        {"失业保险", "应发工资*0.5%"},
        {"住房公积金", ""},
        {"专项附加扣除", ""},
        {"应纳税所得额", "应发工资-养老保险-医疗保险-失业保险-住房公积金-5000-专项附加扣除"},
        // Negative months count too: the year's taxable income is the sum of the months.
        {"个人所得税", "MAX(个税(本年累计(应纳税所得额)+应纳税所得额)-本年累计(个人所得税), 0)"},
        {"实发工资", "应发工资-养老保险-医疗保险-失业保险-住房公积金-个人所得税"},
    };
    TTransaction transaction(db);
    TgzAccountSet sets(&db);
    sets.OpenAll();
    RgzAccount account;
    account.AcountName = Name();
    account.AcountNotes =
        QStringLiteral("社会保险、住房公积金和个人所得税 (累计预扣法) 的现成账套; 比例和项目可以修改.");
    account.Active = true;
    sets.SaveAccount(account);
    TgzAccountfieldsSet fields(&db);
    fields.OpenItems(account.Id);
    for (const Item& item : items) {
        RgzAccountfield f;
        f.AcountId = account.Id;
        f.FieldLabel = QString::fromUtf8(item.label);
        f.FieldFormula = QString::fromUtf8(item.formula);
        // The labels are distinct, so exactly one item is flagged as the gross pay and one as the
        // net pay.
        f.IsTotal = f.FieldLabel == QStringLiteral("应发工资");
        f.IsNet = f.FieldLabel == QStringLiteral("实发工资");
        fields.SaveItem(f);
    }
    transaction.Commit();
    return account;
}
