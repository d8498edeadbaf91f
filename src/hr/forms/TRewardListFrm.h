#pragma once

#include "hr/TRewardSet.h"
#include "hr/TRewardWhere.h"
#include "ui/forms/TEntityListFrm.h"

class TRewardEditFrm;

// "奖惩记录": the rewards and punishments, searched by employee, kind, texts and dates.
class TRewardListFrm : public TEntityListFrm<TRewardSet, TRewardWhere, TRewardEditFrm>
{
    Q_OBJECT
public:
    explicit TRewardListFrm(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    void EditCurrent() override;
};
