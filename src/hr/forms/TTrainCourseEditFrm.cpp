/*
 * Dialog that edits one training course, plus the entry point EditCourse. The constructor builds a
 * one-column grid, binds each box to an RTrainCourse member, copies m_record into the boxes, marks
 * the name required and adds the buttons. EditCourse checks operator right 34 before the dialog is
 * created.
 */
#include "hr/forms/TTrainCourseEditFrm.h"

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
    // NullableDate lets the date stay empty instead of taking a default value.
    bind.Bind(grid.Add(QStringLiteral("开课时间"), grid.NullableDate("dtBeginDate1")), &RTrainCourse::BeginDate);
    bind.Bind(grid.Add(QStringLiteral("结束时间"), grid.NullableDate("dtEndDate1")), &RTrainCourse::EndDate);
    // BindNumberOrNull maps an empty box to a null member, so hours and cost can stay unset.
    bind.BindNumberOrNull(grid.Add(QStringLiteral("课时"), grid.Line("edtCourseHours1", 9)), &RTrainCourse::CourseHours,
                          true);
    bind.BindNumberOrNull(grid.Add(QStringLiteral("费用"), grid.Line("edtCourseFund1", 15)), &RTrainCourse::CourseFund,
                          false);
    bind.Bind(grid.Add(QStringLiteral("备注"), grid.Memo("memCourseNotes1"), true), &RTrainCourse::CourseNotes);
    // Copies the record into the boxes only after every binding exists; a box bound later would
    // stay blank.
    bind.ToControls(m_record);
    AddRequired(name, QStringLiteral("课程名称必须填写"));
    AddButtons(420, 460);
}

bool EditCourse(RTrainCourse& record, TTrainCourseEditFrm::SaveCallback onSave, QWidget* parent)
{
    CurrentOperator().CheckRight(34);
    // EditInDialog shows the dialog modally and returns whether the record was saved.
    return EditInDialog<TTrainCourseEditFrm>(record, std::move(onSave), parent);
}
