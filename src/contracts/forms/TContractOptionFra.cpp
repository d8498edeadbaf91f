/*
 * Reminder-days option page for contracts, stored under settings key 122.
 */
#include "contracts/forms/TContractOptionFra.h"

TContractOptionFra::TContractOptionFra(QWidget* parent)
    : TRemindDaysFra(QStringLiteral("合同"), QStringLiteral("合同提醒天数"), 122, parent)
{
    setObjectName(QStringLiteral("ContractOptionFra"));
}
