#pragma once

#include "data/TListedWhere.h"

// The criteria of the recruitment job list: texts by containment, the number of people
// needed and the three dates by range.
class TZpjobWhere : public TListedWhere
{
public:
    TZpjobWhere();
};
