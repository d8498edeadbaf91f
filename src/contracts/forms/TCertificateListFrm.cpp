/*
 * Opens the certificate library and runs its first search.
 */
#include "contracts/forms/TCertificateListFrm.h"

TCertificateListFrm::TCertificateListFrm(QWidget* parent)
    : TCertificateList_Frm(QStringLiteral("证照库"), QStringLiteral("CertificateListFrm"), parent)
{
    Start();
}
