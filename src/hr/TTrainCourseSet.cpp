#include "hr/TTrainCourseSet.h"

#include "hr/TrainTexts.h"

TTrainCourseSet::TTrainCourseSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    AddField(TFieldKind::Integer, QStringLiteral("CourseId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("CourseName"), 50, true, QStringLiteral("课程名称"));
    AddField(TFieldKind::WideString, QStringLiteral("CourseType"), 50, true, QStringLiteral("课程类别"));
    AddField(TFieldKind::WideString, QStringLiteral("ForDept"), 50, true, QStringLiteral("主办部门"));
    AddField(TFieldKind::WideString, QStringLiteral("ForObject"), 50, true, QStringLiteral("培训对象"));
    AddField(TFieldKind::Date, QStringLiteral("BeginDate"), -1, true, QStringLiteral("开课时间"));
    AddField(TFieldKind::Date, QStringLiteral("EndDate"), -1, true, QStringLiteral("结束时间"));
    AddField(TFieldKind::Integer, QStringLiteral("CourseHours"), -1, true, QStringLiteral("课时"));
    AddField(TFieldKind::Float, QStringLiteral("CourseFund"), -1, true, QStringLiteral("费用"));
    AddField(TFieldKind::Memo, QStringLiteral("CourseNotes"), -1, true, QStringLiteral("课程备注"));
}

QString TTrainCourseSet::BaseSql() const
{
    return QStringLiteral("select c.CourseId as Id, c.* from TrainCourses c where 1=1 %s");
}

QString TTrainCourseSet::UpdateSql() const
{
    return QStringLiteral("update TrainCourses set CourseName=:CourseName, CourseType=:CourseType, ForDept=:ForDept, "
                          "ForObject=:ForObject, BeginDate=:BeginDate, EndDate=:EndDate, CourseHours=:CourseHours, "
                          "CourseFund=:CourseFund, CourseNotes=:CourseNotes where CourseId=:Id");
}

QString TTrainCourseSet::InsertSql() const
{
    return QStringLiteral("insert into TrainCourses(CourseName, CourseType, ForDept, ForObject, BeginDate, EndDate, "
                          "CourseHours, CourseFund, CourseNotes, CourseId)values(:CourseName,:CourseType,:ForDept,"
                          ":ForObject,:BeginDate,:EndDate,:CourseHours,:CourseFund,:CourseNotes,:Id)");
}

void TTrainCourseSet::ReadRecord(RTrainCourse& r) const
{
    const auto value = [this](const char* name) { return FieldByName(QLatin1String(name))->Value(); };
    r.CourseId = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.CourseName = value("CourseName").toString();
    r.CourseType = value("CourseType").toString();
    r.ForDept = value("ForDept").toString();
    r.ForObject = value("ForObject").toString();
    r.BeginDate = value("BeginDate");
    r.EndDate = value("EndDate");
    r.CourseHours = value("CourseHours");
    r.CourseFund = value("CourseFund");
    r.CourseNotes = value("CourseNotes").toString();
}

void TTrainCourseSet::WriteRecord(const RTrainCourse& r)
{
    const auto set = [this](const char* name, const QVariant& v) { FieldByName(QLatin1String(name))->SetValue(v); };
    set("Id", r.CourseId);
    set("CourseId", r.CourseId);
    set("CourseName", r.CourseName);
    set("CourseType", r.CourseType);
    set("ForDept", r.ForDept);
    set("ForObject", r.ForObject);
    set("BeginDate", r.BeginDate);
    set("EndDate", r.EndDate);
    set("CourseHours", r.CourseHours);
    set("CourseFund", r.CourseFund);
    set("CourseNotes", r.CourseNotes);
}

QStringList TTrainCourseSet::CourseTypes()
{
    return TrainTexts::Distinct(QStringLiteral("select CourseType from TrainCourses group by CourseType"));
}
