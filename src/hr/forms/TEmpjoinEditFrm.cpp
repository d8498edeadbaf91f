/*
 * The editor for one joining. Its form shows the applicant's details, binds the joining's own
 * fields, and checks that the kind, department and post are filled. A new joining comes from an
 * application, chosen in the applicant picker or handed in through OpenNew. The department box is
 * not bound: the record holds the department's id and path, and the box shows the path. Removing a
 * joining is refused while TEmpjoinSet::HistoryOf reports a reason.
 */
#include "hr/forms/TEmpjoinEditFrm.h"

#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "hr/forms/TEmpjoinListFrm.h"
#include "hr/forms/TFreemanPickFrm.h"
#include "personnel/RDept.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QLineEdit>
#include <QPushButton>

TEmpjoinEditFrm::TEmpjoinEditFrm(const REmpjoin& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("EmpjoinEditFrm"), 9, 39}, record, std::move(list), parent)
{
    setWindowTitle(QStringLiteral("入职"));
    // Turns a pick-list position into that list's choices for a combo box.
    const auto pick = [](int position) { return PickLists().ChoicesByIndex(position); };
    TFormGrid grid(FieldArea(), 2, QStringLiteral("empjoin"));
    TRecordBinding<REmpjoin>& bind = m_binding;
    bind.Show(grid.Add(QStringLiteral("姓名"), grid.Line("edtEmpName1", 0, true)), &REmpjoin::EmpName);
    bind.Show(grid.Add(QStringLiteral("性别"), grid.Line("edtSex1", 0, true)), &REmpjoin::Sex);
    bind.ShowDate(grid.Add(QStringLiteral("出生日期"), grid.Line("edtBirthday1", 0, true)), &REmpjoin::Birthday);
    bind.Show(grid.Add(QStringLiteral("身份证号"), grid.Line("edtIdcode1", 0, true)), &REmpjoin::Idcode);
    bind.Show(grid.Add(QStringLiteral("应聘岗位"), grid.Line("edtJobname1", 0, true)), &REmpjoin::Jobname);
    bind.Show(grid.Add(QStringLiteral("联系电话"), grid.Line("edtLinktel1", 0, true)), &REmpjoin::Linktel);
    bind.ShowDate(grid.Add(QStringLiteral("面试日期"), grid.Line("edtFaceday1", 0, true)), &REmpjoin::Faceday);
    bind.Show(grid.Add(QStringLiteral("面试人"), grid.Line("edtFaceman1", 0, true)), &REmpjoin::Faceman);
    // Tab reaches the date before the kind, which is shown first.
    TqmNullableDateEdit* joindate = grid.NullableDate("dtJoindate1");
    // The date is bound here but added to the grid only after the kind, which sets the tab order
    // described above.
    bind.Bind(joindate, &REmpjoin::JoinDate);
    TqmComboBox* employType = grid.Add(QStringLiteral("聘用方式"),
                                       grid.Choice("cbEmployType1", pick(TPickListSet::EmployType), "EmployType"));
    bind.BindTrimmed(employType, &REmpjoin::EmployType);
    grid.Add(QStringLiteral("聘用日期"), joindate);
    // This box has no binding: RecordToControls and the department picker set its text, while the
    // record keeps the department's id.
    m_dept = grid.Line("edtJoinDept1", 0, true);
    QPushButton* deptButton = grid.AddWithButton(QStringLiteral("聘用部门"), m_dept, "btnJoinDept1");
    // Without this, the button could become the default button and take an Enter meant for the
    // form.
    deptButton->setAutoDefault(false);
    ConnectGuarded(deptButton, &QPushButton::clicked, this, [this] { PickJoinDepartment(); });
    TqmComboBox* duty =
        grid.Add(QStringLiteral("职务"), grid.Choice("cbJoinDuty1", pick(TPickListSet::Duty), "JoinDuty"));
    bind.BindTrimmed(duty, &REmpjoin::JoinDuty);
    bind.BindTrimmed(grid.Add(QStringLiteral("档案号"), grid.Text("edtCode1", "Code")), &REmpjoin::Code);
    bind.Bind(
        grid.Add(QStringLiteral("聘用来源"), grid.Choice("cbComeFrom1", pick(TPickListSet::ComeFrom), "ComeFrom")),
        &REmpjoin::ComeFrom);
    bind.Bind(grid.Add(QStringLiteral("入职描述"), grid.Memo("memJoinmarks1"), true), &REmpjoin::Joinmarks);
    AddRequired(employType, QStringLiteral("聘用方式必须填写"));
    // The check reads the box's text, so it passes only once a path has been shown from the record
    // or the picker.
    AddRequired(m_dept, QStringLiteral("聘用部门必须填写"));
    AddRequired(duty, QStringLiteral("聘用职务必须填写"));
    // Start runs last, after every binding and required check is in place.
    Start();
}

TEmpjoinEditFrm* TEmpjoinEditFrm::OpenNew(const RZpapply& applicant)
{
    // The window is opened and registered for navigation before the record is loaded, so the new
    // joining is shown in a live window.
    auto* editor = new TEmpjoinEditFrm();
    OpenModuleWindow(editor);
    editor->RegisterNavWindow();
    editor->NewFromApplicant(applicant);
    return editor;
}

void TEmpjoinEditFrm::NewFromApplicant(const RZpapply& applicant)
{
    m_record = TEmpjoinSet::NewFromApplicant(applicant);
    ShowNewRecord();
}

void TEmpjoinEditFrm::ShowJoining(const REmpjoin& record)
{
    m_record = record;
    ShowRecord();
}

// The department shows as its path; the department picker writes it into the record.
void TEmpjoinEditFrm::RecordToControls()
{
    TEntityEditFrm::RecordToControls();
    // An empty department id leaves the box blank instead of looking up a path.
    m_dept->setText(m_record.JoinDeptId.isEmpty() ? QString() : Departments().PathOf(m_record.JoinDeptId));
}

QString TEmpjoinEditFrm::RecordCaption() const
{
    return QStringLiteral("入职:%1").arg(m_record.EmpName);
}

bool TEmpjoinEditFrm::PrepareNewRecord()
{
    RZpapply picked;
    // -1 starts the picker on its first row. The callback copies the chosen application and
    // answers Accepted so the dialog closes. A cancelled picker adds no record.
    const bool chosen = PickApplicant(
        -1,
        [&picked](const RZpapply& applicant) {
            picked = applicant;
            return int(QDialog::Accepted);
        },
        this);
    if (!chosen)
        return false;
    // The picked application supplies the person and job data of the new joining.
    m_record = TEmpjoinSet::NewFromApplicant(picked);
    return true;
}

bool TEmpjoinEditFrm::ConfirmSave()
{
    // As the profile editor: a file number is expected, and one held by another person is a slip.
    if (m_record.Code.isEmpty())
        return MessageHandler()->Confirm(TMessageHandler::Kind::Question, QStringLiteral("档案号为空, 仍要保存吗?"));
    // The record's own EmpId goes with the file number, so only the person's own use of that
    // number is set apart from the check.
    return TEmployeeRows::ConfirmCodeInUse(m_record.Code, m_record.EmpId);
}

QString TEmpjoinEditFrm::SavedMessage(bool) const
{
    return QStringLiteral("操作成功, %1的入职信息已保存.").arg(m_record.EmpName);
}

void TEmpjoinEditFrm::OpenList()
{
    ShowModuleWindow<TEmpjoinListFrm>();
}

void TEmpjoinEditFrm::PrintRecord()
{
    TEmpjoinSet::PrintJoining(m_record.Id);
}

QString TEmpjoinEditFrm::DeleteQuestion() const
{
    return QStringLiteral("\r确定要删除%1的入职信息吗? 这将取消他的在职状态!").arg(m_record.EmpName);
}

bool TEmpjoinEditFrm::CanRemoveRecord()
{
    // An empty text allows the removal. Any other text is shown to the user and stops the removal.
    const QString refusal = TEmpjoinSet::HistoryOf(AppDatabase(), m_record.Id);
    if (!refusal.isEmpty())
        ShowInfo(refusal);
    return refusal.isEmpty();
}

QString TEmpjoinEditFrm::RemoveFailedMessage() const
{
    return QStringLiteral("操作失败, 数据不完整或其它未知原因.");
}

void TEmpjoinEditFrm::PickJoinDepartment()
{
    // The picker opens on the current department. A department without a code is answered with 0
    // and changes nothing.
    PickDepartment(
        m_record.JoinDeptId,
        [this](const RDept& dept) {
            if (dept.Code.isEmpty())
                return 0;
            m_record.JoinDeptId = dept.Code;
            // The id and the path are set together, so the saved record and the box show the same
            // department.
            m_record.JoinDeptPath = Departments().PathOf(dept.Code);
            m_dept->setText(m_record.JoinDeptPath);
            return 1;
        },
        this);
}
