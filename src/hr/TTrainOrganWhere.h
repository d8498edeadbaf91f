#pragma once

#include "data/TListedWhere.h"

// The criteria of the organisation list: the kind matches exactly, the other texts by containment.
class TTrainOrganWhere : public TListedWhere
{
public:
    TTrainOrganWhere();
};
