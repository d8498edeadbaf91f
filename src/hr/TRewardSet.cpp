/*
 * Describes the rewards table: the key Id, a version column, the person columns, and the reward's
 * own texts and dates with their widths and captions.
 */
#include "hr/TRewardSet.h"

const TRecordDef<RReward>& TRewardSet::Definition()
{
    using T = TColumnType;
    // A function-local static, so the definition is built on the first call and every later call
    // returns the same object. Title is limited to 10 characters; Contents is a memo with no
    // width.
    static const TRecordDef<RReward> def = TRecordDef<RReward>("rewards")
                                               .Key("Id", &RReward::Id, "Id")
                                               .Versioned()
                                               .Person(20, 30)
                                               .Text("Title", 10, &RReward::Title, "奖惩类别")
                                               .Col("Contents", T::Memo, &RReward::Contents, "奖惩内容")
                                               .Text("Reasons", 150, &RReward::Reasons, "奖惩原因")
                                               .Col("GrantDate", T::Date, &RReward::GrantDate, "奖惩日期")
                                               .Col("CancelDate", T::Date, &RReward::CancelDate, "撤消日期")
                                               .Text("CancelReason", 150, &RReward::CancelReason, "撤消原因")
                                               .Text("SanctionDept", 50, &RReward::SanctionDept, "批准部门")
                                               .Text("Sanctionman", 30, &RReward::Sanctionman, "批准人")
                                               .Text("Notes", 250, &RReward::Notes, "备注");
    return def;
}
