#pragma once

#include "contracts/forms/TRemindDaysFra.h"

// "证照": how many days ahead the certificate reminder looks (settings key 123).
class TCertificateOptionFra : public TRemindDaysFra
{
    Q_OBJECT
public:
    explicit TCertificateOptionFra(QWidget* parent = nullptr);
};
