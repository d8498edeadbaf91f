/*
 * Binds the certificate reminder to its name, count caption and validity query.
 */
#include "app/forms/TCertificateHint.h"

TCertificateHint::TCertificateHint()
    : TExpiringRecordsHint(QStringLiteral("ValidHint"), QStringLiteral("证照到期有 %1 份"),
                           &TCertificateHintFrm::QueryValidity)
{
}
