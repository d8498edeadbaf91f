/*
 * Lists the course criteria: five texts matched by containment with width 50, begin and end dates
 * by range, hours as an integer range and cost as a floating range.
 */
#include "hr/TTrainCourseWhere.h"

TTrainCourseWhere::TTrainCourseWhere()
{
    using M = Match;
    List({{M::Contains, "CourseName", "c.CourseName", 50},
          {M::Contains, "CourseType", "c.CourseType", 50},
          {M::Contains, "ForDept", "c.ForDept", 50},
          {M::Contains, "ForObject", "c.ForObject", 50},
          {M::Contains, "CourseNotes", "c.CourseNotes", 50},
          {M::DateRange, "BeginDate", "c.BeginDate"},
          {M::DateRange, "EndDate", "c.EndDate"},
          {M::IntRange, "CourseHours", "c.CourseHours"},
          {M::FloatRange, "CourseFund", "c.CourseFund"}});
    Reset();
}
