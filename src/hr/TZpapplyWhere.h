#pragma once

#include "data/TListedWhere.h"

// The criteria of the applicant list: the person (published as EmpIdFld) and the job by key,
// interviewer and reviewer exactly, the other texts by containment, the dates by range.
class TZpapplyWhere : public TListedWhere
{
public:
    TZpapplyWhere();
};
