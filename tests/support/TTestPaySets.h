#pragma once

#include "payroll/RgzAccount.h"
#include "payroll/RgzAccountfield.h"
#include "payroll/TgzAccountableSet.h"

#include <QList>
#include <QString>
#include <memory>

// Pay sets for payroll tests and benchmarks, saved through the program's own stores.
class TTestPaySets
{
public:
    struct Item
    {
        Item(QString label, QString formula = {}, int type = RgzAccountfield::Number, bool total = false)
            : label(std::move(label)), formula(std::move(formula)), type(type), total(total)
        {
        }
        QString label;
        QString formula;
        int type;
        bool total;
    };
    // Saves a pay set of that name with its items in their order; returns it with its key
    // and table.
    static RgzAccount Add(const QString& name, const QList<Item>& items = {}, bool active = true);
    // The sheet of the first pay set for last month, opened for editing.
    static std::unique_ptr<TgzAccountableSet> OpenLastMonthOfFirst();
};
