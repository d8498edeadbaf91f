#pragma once

#include "data/TListedWhere.h"

// The criteria of the appraisal list: type, grade and assessor match exactly, the texts by
// containment, the date and the score by range (a score bound of 0 counts).
class TTestWhere : public TListedWhere
{
public:
    TTestWhere();
};
