#pragma once

#include "data/TListedWhere.h"

// The criteria of the training record list: the grade matches exactly, the texts by
// containment, the score (as typed) and the date by range.
class TTrainWhere : public TListedWhere
{
public:
    TTrainWhere();
};
