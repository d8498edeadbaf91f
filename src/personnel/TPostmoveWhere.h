#pragma once

#include "data/TCustomWhere.h"

// The criteria of the post move list: employee, move dates, departments and posts before
// and after, approver, reason and note.
class TPostmoveWhere : public TCustomWhere
{
public:
    TPostmoveWhere();
    QString Conditions(const TDatabase& db) const override;
};
