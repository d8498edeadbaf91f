#pragma once

#include "data/TCustomWhere.h"

// The criteria of the vacation list: employee, kind, first and last days, approver, remarks.
class TVacationWhere : public TCustomWhere
{
public:
    TVacationWhere();
    QString Conditions(const TDatabase& db) const override;
};
