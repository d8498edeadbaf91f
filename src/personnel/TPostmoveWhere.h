#pragma once

#include "data/TListedWhere.h"

// The criteria of the post move list: employee, move dates, departments and posts before
// and after, approver, reason and note.
class TPostmoveWhere : public TListedWhere
{
public:
    TPostmoveWhere();
};
