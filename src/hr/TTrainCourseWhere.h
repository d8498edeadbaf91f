#pragma once

#include "data/TListedWhere.h"

// The criteria of the course list: texts by containment, dates, hours and cost by range.
class TTrainCourseWhere : public TListedWhere
{
public:
    TTrainCourseWhere();
};
