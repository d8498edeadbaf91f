#pragma once

#include "app/forms/TExpiringRecordsHint.h"
#include "contracts/TContractSet.h"
#include "contracts/TContractWhere.h"
#include "contracts/forms/TContractHintFrm.h"

// "合同到期有 %d 份": the contracts ending within the reminder period; opens "合同提醒".
class TContractHint : public TExpiringRecordsHint<TContractWhere, TContractSet, TContractHintFrm>
{
public:
    TContractHint();
};
