#pragma once

#include "data/TCustomWhere.h"

// The criteria of every employee list: each filled field becomes one condition of the list
// query (department with everything below it, ages and years of service by calendar year,
// date ranges, birthday month and day, every text criterion as data, never as SQL).
class TEmponWhere : public TCustomWhere
{
public:
    TEmponWhere();
    QString Conditions(const TDatabase& db) const override;
};
