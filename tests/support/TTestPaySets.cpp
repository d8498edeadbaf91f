#include "support/TTestPaySets.h"

#include "payroll/TgzAccountSet.h"
#include "payroll/TgzAccountfieldsSet.h"

#include <QDate>

RgzAccount TTestPaySets::Add(const QString& name, const QList<Item>& items, bool active)
{
    TgzAccountSet sets;
    sets.OpenAll();
    RgzAccount account;
    account.AcountName = name;
    account.Active = active;
    sets.SaveAccount(account);
    TgzAccountfieldsSet fields;
    fields.OpenItems(account.Id);
    for (const Item& item : items) {
        RgzAccountfield f;
        f.AcountId = account.Id;
        f.FieldLabel = item.label;
        f.FieldFormula = item.formula;
        f.FieldType = item.type;
        f.IsTotal = item.total;
        fields.SaveItem(f);
    }
    return account;
}

std::unique_ptr<TgzAccountableSet> TTestPaySets::OpenLastMonthOfFirst()
{
    TgzAccountSet sets;
    sets.OpenAll();
    RgzAccount account;
    sets.ReadAccount(account);
    auto sheet = std::make_unique<TgzAccountableSet>(account);
    const QDate month = QDate::currentDate().addMonths(-1);
    sheet->OpenMonth(month.year(), month.month(), false);
    return sheet;
}
