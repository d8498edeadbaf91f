#pragma once

#include "data/TEntitySet.h"
#include "hr/RTrainOrgan.h"

// The training organisations.
class TTrainOrganSet : public TEntitySet<TTrainOrganSet, RTrainOrgan>
{
public:
    TTrainOrganSet();
    static const TRecordDef<RTrainOrgan>& Definition();

    static int KeyOf(const RTrainOrgan& record) { return record.OrganId; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("o.OrganId"); }

    // The kinds of organisation in use and the organisation names, for drop-downs.
    static QStringList OrganTypes();
    static QStringList OrganNames();
};
