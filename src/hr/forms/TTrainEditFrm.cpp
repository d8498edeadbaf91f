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
#include "ui/forms/TqmDateTimePicker.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TTrainEditFrm::TTrainEditFrm(const RTrain& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("TrainEditFrm"), 32, 31}, record, std::move(list), parent)
{
    setWindowTitle(QStringLiteral("培训"));
    TFormGrid grid(FieldArea());
    m_name = grid.Line("edtEmpname1", 0, true);
    m_code = grid.Line("edtEmpcode1", 0, true);
    m_dept = grid.Line("edtEmpdept1", 0, true);
    auto* courseRow = new QWidget(FieldArea());
    auto* courseLayout = new QHBoxLayout(courseRow);
    courseLayout->setContentsMargins(0, 0, 0, 0);
    m_course = grid.Line("edtCourse1", 50);
    m_course->setParent(courseRow);
    courseLayout->addWidget(m_course, 1);
    auto* pick = new QPushButton(QStringLiteral("..."), courseRow);
    pick->setObjectName(QStringLiteral("btnCourse1"));
    pick->setFixedWidth(28);
    courseLayout->addWidget(pick);
    ConnectGuarded(pick, &QPushButton::clicked, this, [this] { PickCourseName(); });
    m_organ = grid.Choice("cbOrgan1", TTrainOrganSet::OrganNames(), 50);
    m_point = grid.Line("edtPoint1", 15);
    auto* number = new QDoubleValidator(m_point);
    number->setNotation(QDoubleValidator::StandardNotation);
    m_point->setValidator(number);
    m_grade = grid.Choice("cbGrade1", TTrainSet::TrnGrades(), 50);
    m_comment = grid.Memo("memComment1");
    m_notes = grid.Memo("memNotes1");
    m_logdate = new TqmDateTimePicker(FieldArea());
    m_logdate->setObjectName(QStringLiteral("dtLogdate1"));

    grid.Add(QStringLiteral("姓名"), m_name);
    grid.Add(QStringLiteral("档案号"), m_code);
    grid.Add(QStringLiteral("培训部门"), m_dept, true);
    grid.Add(QStringLiteral("课程名称"), courseRow);
    grid.Add(QStringLiteral("培训机构"), m_organ);
    grid.Add(QStringLiteral("考核成绩"), m_point);
    grid.Add(QStringLiteral("考核等级"), m_grade);
    grid.Add(QStringLiteral("评论"), m_comment, true);
    grid.Add(QStringLiteral("备注"), m_notes, true);
    grid.Add(QStringLiteral("记录日期"), m_logdate);
    AddRequired(m_course, QStringLiteral("课程必须填写"));
    Start();
}

bool TTrainEditFrm::PickNewRecord(RTrain& record, QWidget* parent)
{
    return PickEmployee(
        [&record](const REmployee& employee, const REmpjoin& employment) {
            record = RTrain{};
            record.TrnEmpid = employee.Id;
            record.TrnEmpname = employee.Name;
            record.TrnEmpcode = employment.Code;
            record.TrnEmpdept = employment.DutyDeptPath.isEmpty() ? Departments().PathOf(employment.DutyDeptId)
                                                                  : employment.DutyDeptPath;
            record.TrnLogdate = QDate::currentDate();
            return int(QDialog::Accepted);
        },
        parent);
}

void TTrainEditFrm::RecordToControls()
{
    m_name->setText(m_record.TrnEmpname);
    m_code->setText(m_record.TrnEmpcode);
    m_dept->setText(m_record.TrnEmpdept);
    m_course->setText(m_record.TrnCourse);
    m_organ->setCurrentText(m_record.TrnOrgan);
    const double point = m_record.TrnPoint.toDouble();
    m_point->setText(m_record.TrnPoint.isNull() || point == 0 ? QString() : NumberText(point));
    m_grade->setCurrentText(m_record.TrnGrade);
    m_comment->setPlainText(m_record.TrnComment);
    m_notes->setPlainText(m_record.TrnNotes);
    m_logdate->SetAsDate(m_record.TrnLogdate);
}

void TTrainEditFrm::ControlsToRecord()
{
    m_record.TrnCourse = m_course->text();
    m_record.TrnOrgan = m_organ->currentText();
    const QString point = m_point->text().trimmed();
    m_record.TrnPoint = point.isEmpty() ? QVariant(0.0) : QVariant(ParseNumber(point));
    m_record.TrnGrade = m_grade->currentText();
    m_record.TrnComment = m_comment->toPlainText();
    m_record.TrnNotes = m_notes->toPlainText();
    m_record.TrnLogdate = m_logdate->AsDate();
}

QString TTrainEditFrm::RecordCaption() const
{
    return QStringLiteral("培训:%1").arg(m_record.TrnId);
}

bool TTrainEditFrm::PrepareNewRecord()
{
    RTrain fresh;
    if (!PickNewRecord(fresh, this))
        return false;
    m_record = fresh;
    return true;
}

QString TTrainEditFrm::SavedMessage(bool wasNew) const
{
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
            m_course->setText(course.CourseName);
            return int(QDialog::Accepted);
        },
        this);
}
