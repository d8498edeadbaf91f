#pragma once

#include "data/TEntitySet.h"
#include "hr/RTrainCourse.h"

// The training courses.
class TTrainCourseSet : public TEntitySet<TTrainCourseSet, RTrainCourse>
{
public:
    TTrainCourseSet();
    static const TRecordDef<RTrainCourse>& Definition();

    static int KeyOf(const RTrainCourse& record) { return record.CourseId; }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("c.CourseId"); }

    // The course categories in use, for drop-downs.
    static QStringList CourseTypes();
};
