/*
 * Opens the contract reminder list attached to its store, without a search.
 */
#include "contracts/forms/TContractHintFrm.h"

TContractHintFrm::TContractHintFrm(QWidget* parent)
    : TContractList_Frm(QStringLiteral("合同提醒"), QStringLiteral("ContractHintFrm"), parent)
{
    AttachStore();
}
