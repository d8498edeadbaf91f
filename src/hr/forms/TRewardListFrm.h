#pragma once

#include "hr/TRewardSet.h"
#include "hr/TRewardWhere.h"
#include "ui/forms/TListFrm.h"

// "奖惩记录": the rewards and punishments, searched by employee, kind, texts and dates.
class TRewardListFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TRewardListFrm(QWidget* parent = nullptr);

    TRewardSet& Set() { return m_set; }

protected:
    void NewRecord() override;
    void EditCurrent() override;
    QString DeleteQuestion() const override;

private:
    void OpenEditor(const RReward& record);

    TRewardWhere m_where;
    TRewardSet m_set;
};
