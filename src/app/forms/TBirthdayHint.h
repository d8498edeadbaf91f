#pragma once

#include "app/THintObject.h"

// "本月生日有 %d 人": the on-job employees born in the current month; opens "生日提醒".
class TBirthdayHint : public THintObject
{
public:
    bool Check() override;
    void OpenList() override;
};
