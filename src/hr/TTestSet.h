#pragma once

#include "data/TEntitySet.h"
#include "hr/RTest.h"

// The appraisals with the employee's file number and name.
class TTestSet : public TEntitySet<TTestSet, RTest>
{
public:
    static const TRecordDef<RTest>& Definition();

    int ReportGroup() const override { return 31; }
    QString BaseSql() const override { return PersonRowsSql("tests", "r"); }
    QString KeyExpression() const override { return QStringLiteral("r.Id"); }

    // The labels of the appraisal pick lists, in the order the option page shows them.
    static const QStringList& PickListLabels();
};
