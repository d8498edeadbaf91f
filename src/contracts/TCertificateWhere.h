#pragma once

#include "data/TCustomWhere.h"

// The criteria of the certificate lists: employee, number, name, authority and notes by
// containment, the two dates by range, and the expiry state (ValidHint: "失效", "有效",
// "提醒" within the days of settings key 123, "不限").
class TCertificateWhere : public TCustomWhere
{
public:
    TCertificateWhere();
    QString Conditions(const TDatabase& db) const override;
    TDBParameters Parameters() const override;
};
