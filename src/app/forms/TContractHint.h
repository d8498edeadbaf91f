#pragma once

#include "app/THintObject.h"

// "合同到期有 %d 份": the contracts ending within the reminder period; opens "合同提醒".
class TContractHint : public THintObject
{
public:
    bool Check() override;
    void OpenList() override;
};
