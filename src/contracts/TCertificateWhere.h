#pragma once

#include "data/TListedWhere.h"

// The criteria of the certificate lists: employee, number, name, authority and notes by
// containment, the two dates by range, and the expiry state (ValidHint: "失效", "有效",
// "提醒" within the days of settings key 123, "不限").
class TCertificateWhere : public TListedWhere
{
public:
    TCertificateWhere();
    TDBParameters Parameters() const override;

protected:
    void AddMoreConditions(TWhereBuilder& where) const override;
};
