#pragma once

#include "data/TCustomWhere.h"

// The dimission criteria: employee, date range, reason, approver and description. The
// dimission list reads them on its empjout rows (jo), the departed register on the current
// dimission of each person (d).
class TEmpoffWhere : public TCustomWhere
{
public:
    TEmpoffWhere();
    QString Conditions(const TDatabase& db) const override { return ConditionsOn(db, QStringLiteral("jo")); }
    // The conditions on the empjout columns of that alias.
    QString ConditionsOn(const TDatabase& db, const QString& alias) const;
};
