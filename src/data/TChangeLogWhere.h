#pragma once

#include "data/TCustomWhere.h"

// The criteria of the change log: a period of days, the operator, the person (file number or
// name), the table and the action.
class TChangeLogWhere : public TCustomWhere
{
public:
    TChangeLogWhere();
    QString Conditions(const TDatabase& db) const override;
    TDBParameters Parameters() const override;
};
