/*
 * Edit form of one training record an employee took. The employee's name, code and department are
 * only shown. The course is typed or taken from the course picker, and the organisation is chosen
 * from the organisation names. The score lives in m_point outside the bindings: RecordToControls
 * and ControlsToRecord convert it after the base has copied the rest. New records come from the
 * on-job employee picker, and saving needs a course.
 */
#include "hr/forms/TTrainEditFrm.h"

#include "data/ValueText.h"
#include "hr/TTrainOrganSet.h"
#include "hr/forms/TTrainCoursePickFrm.h"
#include "hr/forms/TTrainListFrm.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"

#include <QDoubleValidator>
#include <QLineEdit>
#include <QPushButton>

TTrainEditFrm::TTrainEditFrm(const RTrain& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("TrainEditFrm"), 32, 31}, record, std::move(list), parent)
{
    setWindowTitle(QStringLiteral("培训"));
    TFormGrid grid(FieldArea(), 2, QStringLiteral("Trains"));
    TRecordBinding<RTrain>& bind = m_binding;
    bind.Show(grid.Add(QStringLiteral("姓名"), grid.Line("edtEmpname1", 0, true)), &RTrain::TrnEmpname);
    bind.Show(grid.Add(QStringLiteral("档案号"), grid.Line("edtEmpcode1", 0, true)), &RTrain::TrnEmpcode);
    bind.Show(grid.Add(QStringLiteral("培训部门"), grid.Line("edtEmpdept1", 0, true), true), &RTrain::TrnEmpdept);
    // m_course is kept for the picker callback and the required check.
    m_course = grid.Text("edtCourse1", "TrnCourse");
    bind.Bind(m_course, &RTrain::TrnCourse);
    // Wires the button beside the course box to the course picker.
    ConnectGuarded(grid.AddWithButton(QStringLiteral("课程名称"), m_course, "btnCourse1"), &QPushButton::clicked, this,
                   [this] { PickCourseName(); });
    bind.Bind(grid.Add(QStringLiteral("培训机构"), grid.Choice("cbOrgan1", TTrainOrganSet::OrganNames(), "TrnOrgan")),
              &RTrain::TrnOrgan);
    // The score box is not bound, so the overrides below can map 0 and empty onto each other.
    m_point = grid.Add(QStringLiteral("考核成绩"), grid.Line("edtPoint1", 15));
    auto* number = new QDoubleValidator(m_point);
    // StandardNotation rejects exponent forms such as 1e3.
    number->setNotation(QDoubleValidator::StandardNotation);
    number->setBottom(0); // a score is never below zero
    m_point->setValidator(number);
    bind.Bind(grid.Add(QStringLiteral("考核等级"), grid.Choice("cbGrade1", TTrainSet::TrnGrades(), "TrnGrade")),
              &RTrain::TrnGrade);
    bind.Bind(grid.Add(QStringLiteral("评论"), grid.Memo("memComment1"), true), &RTrain::TrnComment);
    bind.Bind(grid.Add(QStringLiteral("备注"), grid.Memo("memNotes1"), true), &RTrain::TrnNotes);
    bind.Bind(grid.Add(QStringLiteral("记录日期"), grid.Date("dtLogdate1")), &RTrain::TrnLogdate);
    AddRequired(m_course, QStringLiteral("课程必须填写"));
    Start();
}

bool TTrainEditFrm::PickNewRecord(RTrain& record, QWidget* parent)
{
    return PickEmployee(
        [&record](const REmployee& employee, const REmpjoin& employment) {
            // Starts from a blank record, so nothing from an earlier pick stays.
            record = RTrain{};
            record.TrnEmpid = employee.Id;
            record.TrnEmpname = employee.Name;
            record.TrnEmpcode = employment.Code;
            // The stored DutyDeptPath is preferred; only when it is empty is the path built from
            // DutyDeptId through Departments().
            record.TrnEmpdept = employment.DutyDeptPath.isEmpty() ? Departments().PathOf(employment.DutyDeptId)
                                                                  : employment.DutyDeptPath;
            record.TrnLogdate = QDate::currentDate();
            // The returned Accepted becomes the picker's result.
            return int(QDialog::Accepted);
        },
        parent);
}

// The score is a number that shows empty for 0 and reads 0 from an empty box.
void TTrainEditFrm::RecordToControls()
{
    // The base copies the bound members first; the score is set afterwards.
    TEntityEditFrm::RecordToControls();
    const double point = m_record.TrnPoint.toDouble();
    // Null and 0 both show an empty box; 2.5 shows as NumberText(2.5).
    m_point->setText(m_record.TrnPoint.isNull() || point == 0 ? QString() : NumberText(point));
}

void TTrainEditFrm::ControlsToRecord()
{
    TEntityEditFrm::ControlsToRecord();
    const QString point = m_point->text().trimmed();
    // An empty box stores 0.0, never null; RecordToControls shows that 0 as empty again.
    m_record.TrnPoint = point.isEmpty() ? QVariant(0.0) : QVariant(ParseNumber(point));
}

QString TTrainEditFrm::RecordCaption() const
{
    // The caption shows the record's id, not the employee's name.
    return QStringLiteral("培训:%1").arg(m_record.TrnId);
}

bool TTrainEditFrm::PrepareNewRecord()
{
    // Picks into a copy, so m_record is untouched when the picker is cancelled.
    RTrain fresh;
    if (!PickNewRecord(fresh, this))
        return false;
    m_record = fresh;
    return true;
}

QString TTrainEditFrm::SavedMessage(bool wasNew) const
{
    // Both messages name the employee of the saved record.
    return wasNew ? QStringLiteral("保存成功, %1已增加.").arg(m_record.TrnEmpname)
                  : QStringLiteral("保存成功, %1信息已修改.").arg(m_record.TrnEmpname);
}

void TTrainEditFrm::OpenList()
{
    ShowModuleWindow<TTrainListFrm>();
}

void TTrainEditFrm::PickCourseName()
{
    // Only the name is taken over: organisation, hours and dates belong to the catalogue.
    PickCourse(
        [this](const RTrainCourse& course) {
            // Only the text box changes; TrnCourse reaches m_record through its binding when the
            // controls are read back.
            m_course->setText(course.CourseName);
            return int(QDialog::Accepted);
        },
        this);
}
