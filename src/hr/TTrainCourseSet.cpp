/*
 * Describes the TrainCourses table once, keyed on CourseId, with a version column, course texts,
 * two dates, an integer hour count, a floating cost and a memo.
 */
#include "hr/TTrainCourseSet.h"

const TRecordDef<RTrainCourse>& TTrainCourseSet::Definition()
{
    using T = TColumnType;
    using R = RTrainCourse;
    // A static local built on the first call. The key has no caption, unlike the other columns,
    // and CourseFund is Float, so a cost may carry a fraction.
    static const TRecordDef<R> def = TRecordDef<R>("TrainCourses")
                                         .Key("CourseId", &R::CourseId)
                                         .Versioned()
                                         .Text("CourseName", 50, &R::CourseName, "课程名称")
                                         .Text("CourseType", 50, &R::CourseType, "课程类别")
                                         .Text("ForDept", 50, &R::ForDept, "主办部门")
                                         .Text("ForObject", 50, &R::ForObject, "培训对象")
                                         .Col("BeginDate", T::Date, &R::BeginDate, "开课时间")
                                         .Col("EndDate", T::Date, &R::EndDate, "结束时间")
                                         .Col("CourseHours", T::Integer, &R::CourseHours, "课时")
                                         .Col("CourseFund", T::Float, &R::CourseFund, "费用")
                                         .Col("CourseNotes", T::Memo, &R::CourseNotes, "课程备注");
    return def;
}
