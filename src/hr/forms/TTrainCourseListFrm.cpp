/*
 * Search window over the training course catalogue. Every criterion, including the range pairs for
 * start date, end date, hours and cost, is bound into m_where. New and current records are edited
 * through EditCourse via EditSavingToList, not in an editor window.
 */
#include "hr/forms/TTrainCourseListFrm.h"

#include "hr/forms/TTrainCourseEditFrm.h"
#include "ui/forms/TCriteriaFields.h"

TTrainCourseListFrm::TTrainCourseListFrm(QWidget* parent)
    : TEntityListFrm({QStringLiteral("培训课程"), QStringLiteral("TrainCourseListFrm"), 17, 23, 30}, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("课程名称"), fields.Text("CourseName"));
    AddCriterion(QStringLiteral("课程类别"), fields.Choice("CourseType", TTrainCourseSet::CourseTypes()));
    AddCriterion(QStringLiteral("主办部门"), fields.Text("ForDept"));
    AddCriterion(QStringLiteral("培训对象"), fields.Text("ForObject"));
    // Each 至 box holds the upper end of the criterion above it.
    AddCriterion(QStringLiteral("开课时间"), fields.Date("BeginDate1"));
    AddCriterion(QStringLiteral("至"), fields.Date("BeginDate2"));
    AddCriterion(QStringLiteral("结束时间"), fields.Date("EndDate1"));
    AddCriterion(QStringLiteral("至"), fields.Date("EndDate2"));
    AddCriterion(QStringLiteral("课时"), fields.Text("CourseHours1"));
    AddCriterion(QStringLiteral("至"), fields.Text("CourseHours2"));
    AddCriterion(QStringLiteral("费用"), fields.Text("CourseFund1"));
    AddCriterion(QStringLiteral("至"), fields.Text("CourseFund2"));
    AddCriterion(QStringLiteral("备    注"), fields.Text("CourseNotes"));
    // The question names the course by its CourseName column.
    SetDeleteQuestion(QStringLiteral("\r您确定要删除 %1 吗?\t"), QStringLiteral("CourseName"));
    Start();
}

void TTrainCourseListFrm::NewRecord()
{
    RTrainCourse record; // dates stay empty until the user sets them
    EditSavingToList(record, EditCourse);
}

void TTrainCourseListFrm::EditCurrent()
{
    EditSavingToList(CurrentRecord(), EditCourse);
}
