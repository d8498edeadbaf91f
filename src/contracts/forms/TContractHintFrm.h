#pragma once

#include "contracts/forms/TContractList_Frm.h"

// "合同提醒": the contracts the reminder strip counts; opens without a search, the reminder
// sets 到期 to "提醒" and searches.
class TContractHintFrm : public TContractList_Frm
{
    Q_OBJECT
public:
    explicit TContractHintFrm(QWidget* parent = nullptr);
};
