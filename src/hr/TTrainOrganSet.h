#pragma once

#include "data/TEntitySet.h"
#include "hr/RTrainOrgan.h"

// The training organisations.
class TTrainOrganSet : public TEntitySet<TTrainOrganSet, RTrainOrgan>
{
public:
    TTrainOrganSet();

    static int KeyOf(const RTrainOrgan& record) { return record.OrganId; }
    QString TableName() const override { return QStringLiteral("TrainOrgans"); }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("o.OrganId"); }
    QString KeyColumn() const override { return QStringLiteral("OrganId"); }
    QString UpdateSql() const override;
    QString InsertSql() const override;
    void ReadRecord(RTrainOrgan& record) const override;
    void WriteRecord(const RTrainOrgan& record) override;

    // The kinds of organisation in use and the organisation names, for drop-downs.
    static QStringList OrganTypes();
    static QStringList OrganNames();
};
