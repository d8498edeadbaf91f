#pragma once

#include "contracts/RContract.h"
#include "data/TEntitySet.h"

class TContractWhere;

// The labour contracts with their employee's file number and name (departed employees'
// included) and Validays, the whole days between the effective and the expiry date.
class TContractSet : public TEntitySet<TContractSet, RContract>
{
public:
    TContractSet();

    static int KeyOf(const RContract& record) { return record.ContractId; }
    QString TableName() const override { return QStringLiteral("contracts"); }
    int ReportGroup() const override { return 21; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("c.ContractId"); }
    QString KeyColumn() const override { return QStringLiteral("ContractId"); }
    QString UpdateSql() const override;
    QString InsertSql() const override;
    void ReadRecord(RContract& record) const override;
    void WriteRecord(const RContract& record) override;

    // The contract names and types in use, for the drop-downs.
    static QStringList ContractNames();
    static QStringList ContractTypes();
    // How many contracts the criteria select, by one count query.
    static int CountMatching(TContractWhere& criteria);
};
