/*
 * Gives the course list its table definition, its base query keyed on CourseId, and the course
 * categories already in use.
 */
#pragma once

#include "data/TEntitySet.h"
#include "data/TextsInUse.h"
#include "hr/RTrainCourse.h"

// The training courses.
class TTrainCourseSet : public TEntitySet<TTrainCourseSet, RTrainCourse>
{
public:
    static const TRecordDef<RTrainCourse>& Definition();

    static int KeyOf(const RTrainCourse& record) { return record.CourseId; }
    QString BaseSql() const override
    {
        // CourseId is also selected as Id, and 1=1 gives the %s placeholder a condition to follow,
        // as the other base queries end in one.
        return QStringLiteral("select c.CourseId as Id, c.* from TrainCourses c where 1=1 %s");
    }
    QString KeyExpression() const override { return QStringLiteral("c.CourseId"); }

    // The course categories in use, for drop-downs.
    static QStringList CourseTypes() { return TextsInUse("TrainCourses", "CourseType"); }
};
