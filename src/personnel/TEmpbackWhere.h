#pragma once

#include "data/TCustomWhere.h"

// The reinstatement criteria: date range, approver and description.
class TEmpbackWhere : public TCustomWhere
{
public:
    TEmpbackWhere();
    QString Conditions(const TDatabase& db) const override;
};
