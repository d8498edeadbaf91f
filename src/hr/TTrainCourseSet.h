#pragma once

#include "data/TEntitySet.h"
#include "hr/RTrainCourse.h"

// The training courses.
class TTrainCourseSet : public TEntitySet<TTrainCourseSet, RTrainCourse>
{
public:
    TTrainCourseSet();

    static int KeyOf(const RTrainCourse& record) { return record.CourseId; }
    QString TableName() const override { return QStringLiteral("TrainCourses"); }
    QString BaseSql() const override;
    QString KeyExpression() const override { return QStringLiteral("c.CourseId"); }
    QString KeyColumn() const override { return QStringLiteral("CourseId"); }
    QString UpdateSql() const override;
    QString InsertSql() const override;
    void ReadRecord(RTrainCourse& record) const override;
    void WriteRecord(const RTrainCourse& record) override;

    // The course categories in use, for drop-downs.
    static QStringList CourseTypes();
};
