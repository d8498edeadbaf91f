#pragma once

#include "data/TCustomWhere.h"

// The criteria of the applicant list: the person (published as EmpIdFld) and the job by key,
// interviewer and reviewer exactly, the other texts by containment, the dates by range.
class TZpapplyWhere : public TCustomWhere
{
public:
    TZpapplyWhere();
    QString Conditions(const TDatabase& db) const override;
};
