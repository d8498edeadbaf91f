#pragma once

#include "data/TCustomWhere.h"

// The criteria of the reward list: kind and approver match exactly, the texts by containment,
// the two dates by range.
class TRewardWhere : public TCustomWhere
{
public:
    TRewardWhere();
    QString Conditions(const TDatabase& db) const override;
};
