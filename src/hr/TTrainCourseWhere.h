#pragma once

#include "data/TCustomWhere.h"

// The criteria of the course list: texts by containment, dates, hours and cost by range.
class TTrainCourseWhere : public TCustomWhere
{
public:
    TTrainCourseWhere();
    QString Conditions(const TDatabase& db) const override;
};
