#pragma once

#include "data/TCustomWhere.h"

// The criteria of the organisation list: the kind matches exactly, the other texts by containment.
class TTrainOrganWhere : public TCustomWhere
{
public:
    TTrainOrganWhere();
    QString Conditions(const TDatabase& db) const override;
};
