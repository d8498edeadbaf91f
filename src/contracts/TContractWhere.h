#pragma once

#include "data/TListedWhere.h"

// The criteria of the contract lists: employee, number and name by containment, the type
// exactly, the three dates by range, the days left (Validays: more than that many) and the
// expiry state (InvalidHint: "失效", "有效", "提醒" within the days of settings key 122,
// "不限").
class TContractWhere : public TListedWhere
{
public:
    TContractWhere();
    TDBParameters Parameters() const override;

protected:
    void AddMoreConditions(TWhereBuilder& where) const override;
};
