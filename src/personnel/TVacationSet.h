#pragma once

#include "data/TEntitySet.h"
#include "personnel/RVacation.h"

// The vacations joined with their employees; the closing date is stored like every other
// column.
class TVacationSet : public TEntitySet<TVacationSet, RVacation>
{
public:
    TVacationSet();
    static const TRecordDef<RVacation>& Definition();

    int ReportGroup() const override { return 12; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("v.Id"); }
};
