#include "app/forms/TContractHint.h"

TContractHint::TContractHint()
    : TExpiringRecordsHint(QStringLiteral("InvalidHint"), QStringLiteral("合同到期有 %1 份"),
                           &TContractHintFrm::QueryExpiry)
{
}
