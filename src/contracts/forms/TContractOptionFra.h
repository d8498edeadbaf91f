#pragma once

#include "contracts/forms/TRemindDaysFra.h"

// "合同": how many days ahead the contract reminder looks (settings key 122).
class TContractOptionFra : public TRemindDaysFra
{
    Q_OBJECT
public:
    explicit TContractOptionFra(QWidget* parent = nullptr);
};
