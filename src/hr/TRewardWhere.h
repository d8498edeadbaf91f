#pragma once

#include "data/TListedWhere.h"

// The criteria of the reward list: kind and approver match exactly, the texts by containment,
// the two dates by range.
class TRewardWhere : public TListedWhere
{
public:
    TRewardWhere();
};
