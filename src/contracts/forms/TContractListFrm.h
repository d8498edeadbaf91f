#pragma once

#include "contracts/forms/TContractList_Frm.h"

// "合同库": every contract, searched once when the window opens.
class TContractListFrm : public TContractList_Frm
{
    Q_OBJECT
public:
    explicit TContractListFrm(QWidget* parent = nullptr);
};
