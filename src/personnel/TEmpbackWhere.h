#pragma once

#include "data/TListedWhere.h"

// The reinstatement criteria: date range, approver and description.
class TEmpbackWhere : public TListedWhere
{
public:
    TEmpbackWhere();
};
