/*
 * Opens the certificate reminder list and runs its first search.
 */
#include "contracts/forms/TCertificateHintFrm.h"

TCertificateHintFrm::TCertificateHintFrm(QWidget* parent)
    : TCertificateList_Frm(QStringLiteral("证照提醒"), QStringLiteral("CertificateHintFrm"), parent)
{
    Start();
}
