#pragma once

#include "data/TCustomWhere.h"

// The criteria of the recruitment job list: texts by containment, the number of people
// needed and the three dates by range.
class TZpjobWhere : public TCustomWhere
{
public:
    TZpjobWhere();
    QString Conditions(const TDatabase& db) const override;
};
