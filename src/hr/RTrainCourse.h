#pragma once

#include <QString>
#include <QVariant>

// A training course of the catalogue; dates, hours and cost are null when not given.
struct RTrainCourse
{
    int CourseId = 0;
    QString CourseName;
    QString CourseType;
    QString ForDept;
    QString ForObject;
    QVariant BeginDate;
    QVariant EndDate;
    QVariant CourseHours;
    QVariant CourseFund;
    QString CourseNotes;
    int RowVer = 0;
};
