#pragma once

#include "app/forms/TExpiringRecordsHint.h"
#include "contracts/TCertificateSet.h"
#include "contracts/TCertificateWhere.h"
#include "contracts/forms/TCertificateHintFrm.h"

// "证照到期有 %d 份": the certificates expiring within the reminder period; opens "证照提醒".
class TCertificateHint : public TExpiringRecordsHint<TCertificateWhere, TCertificateSet, TCertificateHintFrm>
{
public:
    TCertificateHint();
};
