#pragma once

#include "contracts/RContract.h"
#include "data/TEntitySet.h"
#include "data/TextsInUse.h"

class TContractWhere;

// The labour contracts with their employee's file number and name (departed employees'
// included) and Validays, the whole days between the effective and the expiry date.
class TContractSet : public TEntitySet<TContractSet, RContract>
{
public:
    TContractSet();
    static const TRecordDef<RContract>& Definition();

    static int KeyOf(const RContract& record) { return record.ContractId; }
    int ReportGroup() const override { return 21; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("c.ContractId"); }

    // The contract names and types in use, for the drop-downs.
    static QStringList ContractNames() { return TextsInUse("contracts", "ContractName"); }
    static QStringList ContractTypes() { return TextsInUse("contracts", "ContractType"); }
    // How many contracts the criteria select, by one count query.
    static int CountMatching(TContractWhere& criteria);
};
