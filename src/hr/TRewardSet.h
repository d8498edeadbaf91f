#pragma once

#include "data/TEntitySet.h"
#include "hr/RReward.h"

// The rewards and punishments with the employee's file number and name.
class TRewardSet : public TEntitySet<TRewardSet, RReward>
{
public:
    static const TRecordDef<RReward>& Definition();

    int ReportGroup() const override { return 13; }
    QString BaseSql() const override { return PersonRowsSql("rewards", "r"); }
    QString KeyExpression() const override { return QStringLiteral("r.Id"); }
};
