#include "hr/forms/TTrainCourseEditFrm.h"

#include "data/ValueText.h"
#include "hr/TTrainCourseSet.h"
#include "security/TOperator.h"
#include "ui/forms/RecordDialog.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"

TTrainCourseEditFrm::TTrainCourseEditFrm(const RTrainCourse& record, SaveCallback onSave, QWidget* parent)
    : TRecordEditDlg(QStringLiteral("TrainCourseEditFrm"), QStringLiteral("培训课程"), record, std::move(onSave),
                     parent)
{
    TFormGrid grid(Fields(), 1, QStringLiteral("TrainCourses"));
    TRecordBinding<RTrainCourse>& bind = m_binding;
    TqmEdit* name = grid.Add(QStringLiteral("课程名称"), grid.Text("edtCourseName1", "CourseName"));
    bind.Bind(name, &RTrainCourse::CourseName);
    bind.Bind(grid.Add(QStringLiteral("课程类别"),
                       grid.Choice("cbCourseType1", TTrainCourseSet::CourseTypes(), "CourseType")),
              &RTrainCourse::CourseType);
    bind.Bind(grid.Add(QStringLiteral("主办部门"), grid.Text("edtForDept1", "ForDept")), &RTrainCourse::ForDept);
    bind.Bind(grid.Add(QStringLiteral("培训对象"), grid.Text("edtForObject1", "ForObject")), &RTrainCourse::ForObject);
    bind.Bind(grid.Add(QStringLiteral("开课时间"), grid.NullableDate("dtBeginDate1")), &RTrainCourse::BeginDate);
    bind.Bind(grid.Add(QStringLiteral("结束时间"), grid.NullableDate("dtEndDate1")), &RTrainCourse::EndDate);
    m_hours = grid.Add(QStringLiteral("课时"), grid.Line("edtCourseHours1", 9));
    m_fund = grid.Add(QStringLiteral("费用"), grid.Line("edtCourseFund1", 15));
    bind.Bind(grid.Add(QStringLiteral("备注"), grid.Memo("memCourseNotes1"), true), &RTrainCourse::CourseNotes);
    bind.ToControls(m_record);
    // Hours and cost are empty or numbers.
    m_hours->setText(m_record.CourseHours.isNull() ? QString() : QString::number(m_record.CourseHours.toInt()));
    m_fund->setText(m_record.CourseFund.isNull() ? QString() : NumberText(m_record.CourseFund.toDouble()));
    AddRequired(name, QStringLiteral("课程名称必须填写"));
    AddButtons(420, 460);
}

void TTrainCourseEditFrm::ControlsToRecord(RTrainCourse& edited)
{
    const QString hours = m_hours->text().trimmed();
    const QString fund = m_fund->text().trimmed();
    edited.CourseHours = hours.isEmpty() ? QVariant() : QVariant(ParseInteger(hours));
    edited.CourseFund = fund.isEmpty() ? QVariant() : QVariant(ParseNumber(fund));
}

bool EditCourse(RTrainCourse& record, TTrainCourseEditFrm::SaveCallback onSave, QWidget* parent)
{
    CurrentOperator().CheckRight(34);
    return EditInDialog<TTrainCourseEditFrm>(record, std::move(onSave), parent);
}
