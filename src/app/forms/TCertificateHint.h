#pragma once

#include "app/THintObject.h"

// "证照到期有 %d 份": the certificates expiring within the reminder period; opens "证照提醒".
class TCertificateHint : public THintObject
{
public:
    bool Check() override;
    void OpenList() override;
};
