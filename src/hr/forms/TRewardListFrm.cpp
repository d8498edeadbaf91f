/*
 * Builds the search window of rewards and punishments. The constructor registers one criterion per
 * searchable column, each bound through TCriteriaFields to a field of m_where, then sets the
 * delete question and calls Start. New records come from TRewardEditFrm::PickNewRecord, so an
 * employee must be picked before the editor opens. Editing opens the current row as it stands.
 */
#include "hr/forms/TRewardListFrm.h"

#include "hr/forms/TRewardEditFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/TCriteriaFields.h"

TRewardListFrm::TRewardListFrm(QWidget* parent)
    : TEntityListFrm({QStringLiteral("奖惩记录"), QStringLiteral("RewardListFrm"), 3, 4, 17}, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("职员编号"), fields.Text("EmpCode"));
    AddCriterion(QStringLiteral("职员姓名"), fields.Text("EmpName"));
    // Dates are searched as ranges. Each 截止日期 box holds the upper end of the date above it:
    // GrantDate1 to GrantDate2, then CancelDate1 to CancelDate2.
    AddCriterion(QStringLiteral("奖惩日期"), fields.Date("GrantDate1"));
    AddCriterion(QStringLiteral("截止日期"), fields.Date("GrantDate2"));
    AddCriterion(QStringLiteral("撤消日期"), fields.Date("CancelDate1"));
    AddCriterion(QStringLiteral("截止日期"), fields.Date("CancelDate2"));
    AddCriterion(QStringLiteral("奖惩内容"), fields.Text("Contents"));
    AddCriterion(QStringLiteral("奖惩类别"),
                 fields.Choice("Title", PickLists().ChoicesByIndex(TPickListSet::RewardKinds)));
    AddCriterion(QStringLiteral("奖惩原因"), fields.Text("Reasons"));
    AddCriterion(QStringLiteral("撤消原因"), fields.Text("CancelReason"));
    AddCriterion(QStringLiteral("批准部门"), fields.Text("SanctionDept"));
    AddCriterion(QStringLiteral("批 准 人"),
                 fields.Choice("Sanctionman", PickLists().ChoicesByIndex(TPickListSet::Approvers)));
    AddCriterion(QStringLiteral("备    注"), fields.Text("Notes"));
    // The %1 in the question takes the row's EmpName column.
    SetDeleteQuestion(QStringLiteral("\r确定要删除%1的奖惩信息吗?"), QStringLiteral("EmpName"));
    Start();
}

void TRewardListFrm::NewRecord()
{
    RReward record;
    // When the picker is cancelled nothing opens; otherwise the editor opens with the flag true,
    // as a new record.
    if (TRewardEditFrm::PickNewRecord(record, this))
        OpenEditor(record, true);
}

void TRewardListFrm::EditCurrent()
{
    OpenEditor(CurrentRecord());
}
