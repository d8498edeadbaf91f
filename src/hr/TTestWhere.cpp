/*
 * Lists the appraisal criteria. Id and EmpId are key criteria, the code and name come from the
 * joined ej and e rows, and the score range uses the captions 考核成绩 and 至.
 */
#include "hr/TTestWhere.h"

TTestWhere::TTestWhere()
{
    using M = Match;
    List({{M::Key, "Id", "r.Id"},
          {M::Key, "EmpId", "r.EmpId"},
          {M::Contains, "EmpCode", "ej.Code", 50},
          {M::Contains, "EmpName", "e.Name", 50},
          {M::Equals, "TesType", "r.TesType", 50},
          {M::Contains, "TesTerm", "r.TesTerm", 50},
          {M::DateRange, "Testday", "r.Testday", 0, "考核日期", "截止日期"},
          {M::IntRange, "Tesmark", "r.Tesmark", 0, "考核成绩", "至"},
          {M::Equals, "Tesgrade", "r.Tesgrade", 50},
          {M::Contains, "TesOpinion", "r.TesOpinion", 50},
          {M::Equals, "Tesman", "r.Tesman", 50},
          {M::Contains, "Tesnote", "r.Tesnote", 50}});
    Reset();
}
