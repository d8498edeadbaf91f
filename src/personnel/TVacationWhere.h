#pragma once

#include "data/TListedWhere.h"

// The criteria of the vacation list: employee, kind, first and last days, approver, remarks.
class TVacationWhere : public TListedWhere
{
public:
    TVacationWhere();
};
