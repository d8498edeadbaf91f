#pragma once

#include "data/TListedWhere.h"

// The criteria of the joining register: the joining's kind, post, source and the
// interviewer exactly, the department with everything below it, the other texts by
// containment, the joining and interview dates by range. JoinDeptIdFld is the department
// code the department box of the list sets.
class TEmpjoinWhere : public TListedWhere
{
public:
    TEmpjoinWhere();
    TField* JoinDeptIdFld() const;
};
