#pragma once

#include "data/TEntitySet.h"
#include "data/TextsInUse.h"
#include "hr/RTrainOrgan.h"

// The training organisations.
class TTrainOrganSet : public TEntitySet<TTrainOrganSet, RTrainOrgan>
{
public:
    static const TRecordDef<RTrainOrgan>& Definition();

    static int KeyOf(const RTrainOrgan& record) { return record.OrganId; }
    QString BaseSql() const override
    {
        return QStringLiteral("select o.OrganId as Id, o.* from TrainOrgans o where 1=1 %s");
    }
    QString KeyExpression() const override { return QStringLiteral("o.OrganId"); }

    // The kinds of organisation in use and the organisation names, for drop-downs.
    static QStringList OrganTypes() { return TextsInUse("TrainOrgans", "OrganType"); }
    static QStringList OrganNames() { return TextsInUse("TrainOrgans", "Organization"); }
};
