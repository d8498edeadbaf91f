/*
 * Opens the contract library and runs its first search.
 */
#include "contracts/forms/TContractListFrm.h"

TContractListFrm::TContractListFrm(QWidget* parent)
    : TContractList_Frm(QStringLiteral("合同库"), QStringLiteral("ContractListFrm"), parent)
{
    Start();
}
