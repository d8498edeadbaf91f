#include "hr/TTrainCourseWhere.h"

#include "data/TWhereBuilder.h"

TTrainCourseWhere::TTrainCourseWhere()
{
    for (const char* name : {"CourseName", "CourseType", "ForDept", "ForObject", "CourseNotes"})
        AddFieldDef(TFieldKind::WideString, QLatin1String(name), 50, true);
    for (const char* name : {"BeginDate1", "BeginDate2", "EndDate1", "EndDate2"})
        AddFieldDef(TFieldKind::Date, QLatin1String(name), 0, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("CourseHours1"), 0, true);
    AddFieldDef(TFieldKind::Integer, QStringLiteral("CourseHours2"), 0, true);
    AddFieldDef(TFieldKind::Float, QStringLiteral("CourseFund1"), 0, true);
    AddFieldDef(TFieldKind::Float, QStringLiteral("CourseFund2"), 0, true);
    Reset();
}

QString TTrainCourseWhere::Conditions(const TDatabase& db) const
{
    return TWhereBuilder(db)
        .Contains(QStringLiteral("c.CourseName"), Text(QStringLiteral("CourseName")))
        .Contains(QStringLiteral("c.CourseType"), Text(QStringLiteral("CourseType")))
        .Contains(QStringLiteral("c.ForDept"), Text(QStringLiteral("ForDept")))
        .Contains(QStringLiteral("c.ForObject"), Text(QStringLiteral("ForObject")))
        .DateFrom(QStringLiteral("c.BeginDate"), Date(QStringLiteral("BeginDate1")))
        .DateTo(QStringLiteral("c.BeginDate"), Date(QStringLiteral("BeginDate2")))
        .DateFrom(QStringLiteral("c.EndDate"), Date(QStringLiteral("EndDate1")))
        .DateTo(QStringLiteral("c.EndDate"), Date(QStringLiteral("EndDate2")))
        .NumberFrom(QStringLiteral("c.CourseHours"), Value(QStringLiteral("CourseHours1")))
        .NumberTo(QStringLiteral("c.CourseHours"), Value(QStringLiteral("CourseHours2")))
        .NumberFrom(QStringLiteral("c.CourseFund"), Value(QStringLiteral("CourseFund1")))
        .NumberTo(QStringLiteral("c.CourseFund"), Value(QStringLiteral("CourseFund2")))
        .Contains(QStringLiteral("c.CourseNotes"), Text(QStringLiteral("CourseNotes")))
        .Text();
}
