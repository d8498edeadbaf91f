#pragma once

#include "hr/TRewardSet.h"
#include "ui/forms/TEntityEditFrm.h"

class QLineEdit;

// "奖惩": one reward or punishment of an employee.
class TRewardEditFrm : public TEntityEditFrm<TRewardSet, RReward>
{
    Q_OBJECT
public:
    explicit TRewardEditFrm(const RReward& record, ListOperations list = {}, QWidget* parent = nullptr);

    // A new record, dated today, for an employee picked in the on-job picker; false when none was picked.
    static bool PickNewRecord(RReward& record, QWidget* parent);

protected:
    QString RecordCaption() const override;
    bool PrepareNewRecord() override;
    QString SavedMessage(bool wasNew) const override;
    void OpenList() override;

private:
    void PickDept();

    QLineEdit* m_dept;
};
