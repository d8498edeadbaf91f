/*
 * Reminder-days option page for certificates, stored under settings key 123.
 */
#include "contracts/forms/TCertificateOptionFra.h"

TCertificateOptionFra::TCertificateOptionFra(QWidget* parent)
    : TRemindDaysFra(QStringLiteral("证照"), QStringLiteral("证照提醒天数"), 123, parent)
{
    setObjectName(QStringLiteral("CertificateOptionFra"));
}
