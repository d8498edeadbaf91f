/*
 * Lists the reward criteria with their columns, widths and captions; both date ranges share the
 * end caption 截止日期. Id and EmpId are key criteria, and the employee's code and name come from the
 * joined ej and e rows.
 */
#include "hr/TRewardWhere.h"

TRewardWhere::TRewardWhere()
{
    using M = Match;
    List({{M::Key, "Id", "r.Id"},
          {M::Key, "EmpId", "r.EmpId"},
          {M::Contains, "EmpCode", "ej.Code", 50},
          {M::Contains, "EmpName", "e.Name", 50},
          {M::Equals, "Title", "r.Title", 10, "奖惩类别"},
          {M::Contains, "Contents", "r.Contents", 150, "奖惩内容"},
          {M::Contains, "Reasons", "r.Reasons", 150, "奖惩原因"},
          {M::DateRange, "GrantDate", "r.GrantDate", 0, "奖惩日期", "截止日期"},
          {M::DateRange, "CancelDate", "r.CancelDate", 0, "撤消日期", "截止日期"},
          {M::Contains, "CancelReason", "r.CancelReason", 150, "撤消原因"},
          {M::Contains, "SanctionDept", "r.SanctionDept", 50, "批准部门"},
          {M::Equals, "Sanctionman", "r.Sanctionman", 30, "批准人"},
          {M::Contains, "Notes", "r.Notes", 50, "备注"}});
    Reset();
}
