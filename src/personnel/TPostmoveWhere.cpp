#include "personnel/TPostmoveWhere.h"

TPostmoveWhere::TPostmoveWhere()
{
    using M = Match;
    List({{M::Key, "Id", "p.Id", kPlainField},
          {M::Key, "EmpId", "p.EmpId", kPlainField},
          {M::Contains, "EmpCode", "ej.Code", 20},
          {M::Contains, "EmpName", "e.Name", 30},
          {M::DateRange, "MoveDate", "p.MoveDate", -1, "开始日期", "截止日期"},
          {M::Contains, "Dept1", "p.DeptName1", 20, "调前部门"},
          {M::Contains, "Dept2", "p.DeptName2", 20, "调后部门"},
          {M::Contains, "Duty1", "p.Duty1", 20, "调前职务"},
          {M::Contains, "Duty2", "p.Duty2", 20, "调后职务"},
          {M::Equals, "Sanctionman", "p.Sanctionman", 20, "批准人"},
          {M::Contains, "MoveReason", "p.MoveReason", 250, "调动原因"},
          {M::Contains, "MoveNote", "p.MoveNote", 250, "备注"}});
    Reset();
}
