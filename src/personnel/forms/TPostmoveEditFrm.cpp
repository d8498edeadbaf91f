#include "personnel/forms/TPostmoveEditFrm.h"

#include "personnel/TDepartmentSet.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "personnel/forms/TPostmoveListFrm.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

TPostmoveEditFrm::TPostmoveEditFrm(const RPostmove& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("PostmoveEditFrm"), 13, 14}, record, std::move(list), parent)
{
    TFormGrid f(FieldArea(), 3, QStringLiteral("postmove"));
    m_code = f.Add(QStringLiteral("档案号"), f.ReadOnly("edtEmpCode1"));
    m_name = f.Add(QStringLiteral("姓名"), f.ReadOnly("edtEmpName1"));
    m_moveDate = f.Add(QStringLiteral("调动日期"), f.Date("edtMoveDate1"));
    f.NextRow();
    m_formerDept = f.Add(QStringLiteral("调前部门"), f.ReadOnly("edtFormerDept1"));
    m_formerDuty = f.Add(QStringLiteral("调前职位"), f.ReadOnly("edtFormerDuty1"));
    f.NextRow();
    m_presentDept = f.Text("edtPresentDept1", "DeptName2");
    QPushButton* pick = f.AddWithButton(QStringLiteral("调后部门"), m_presentDept, "btnDeptpick1");
    pick->setAutoDefault(false);
    m_presentDeptId = new QLineEdit(FieldArea());
    m_presentDeptId->setObjectName(QStringLiteral("edtPresentDeptId1"));
    m_presentDeptId->hide();
    m_duty2 = f.Add(QStringLiteral("调后职位"), f.PickList("edtDuty21", QStringLiteral("职务"), "Duty2"));
    f.NextRow();
    m_reason =
        f.Add(QStringLiteral("调动原因"), f.PickList("edtMoveReason1", QStringLiteral("调职原因"), "MoveReason"));
    m_sanctionman =
        f.Add(QStringLiteral("批准人"), f.PickList("edtSanctionman1", QStringLiteral("批准人"), "Sanctionman"));
    f.NextRow();
    m_note = f.Add(QStringLiteral("调动说明"), f.Memo("edtMoveNote1"), true);
    ConnectGuarded(pick, &QPushButton::clicked, this, [this] { PickTargetDepartment(); });

    AddRequired(m_reason, QStringLiteral("调动原因必须填写"));
    AddRequired(m_presentDeptId, QStringLiteral("调后部门必须填写"));
    AddRequired(m_duty2, QStringLiteral("调后职务必须填写"));
    Start();
}

void TPostmoveEditFrm::LoadEmployee(const REmployee& employee, const REmpjoin& employment)
{
    m_picked = {employee, employment};
    NewRecord();
}

void TPostmoveEditFrm::PickTargetDepartment()
{
    PickDepartment(
        m_presentDeptId->text(),
        [this](const RDept& dept) {
            if (dept.Code.isEmpty())
                return 0;
            m_presentDeptId->setText(dept.Code);
            m_presentDept->setText(Departments().PathOf(dept.Code));
            return int(QDialog::Accepted);
        },
        this);
}

void TPostmoveEditFrm::RecordToControls()
{
    m_code->setText(m_record.EmpCode);
    m_name->setText(m_record.EmpName);
    m_moveDate->SetAsDate(m_record.MoveDate);
    m_formerDept->setText(m_record.DeptName1);
    m_formerDuty->setText(m_record.Duty1);
    m_presentDept->setText(m_record.DeptName2);
    m_presentDeptId->setText(m_record.DeptId2);
    m_duty2->setCurrentText(m_record.Duty2);
    m_reason->setCurrentText(m_record.MoveReason);
    m_sanctionman->setCurrentText(m_record.Sanctionman);
    m_note->setPlainText(m_record.MoveNote);
}

void TPostmoveEditFrm::ControlsToRecord()
{
    m_record.MoveDate = m_moveDate->date();
    m_record.DeptId2 = m_presentDeptId->text();
    m_record.DeptName2 = m_presentDept->text().trimmed();
    m_record.Duty2 = m_duty2->currentText().trimmed();
    m_record.MoveReason = m_reason->currentText().trimmed();
    m_record.Sanctionman = m_sanctionman->currentText().trimmed();
    m_record.MoveNote = m_note->toPlainText();
}

QString TPostmoveEditFrm::RecordCaption() const
{
    return QStringLiteral("调职:%1").arg(m_record.EmpName);
}

bool TPostmoveEditFrm::PrepareNewRecord()
{
    if (!m_picked) {
        CurrentOperator().CheckRight(13);
        PickEmployee(
            [this](const REmployee& e, const REmpjoin& j) {
                m_picked = {e, j};
                return int(QDialog::Accepted);
            },
            this);
        if (!m_picked)
            return false;
    }
    const auto [employee, employment] = *m_picked;
    m_picked.reset();
    m_record = RPostmove{};
    m_record.EmpId = employee.Id;
    m_record.EmpCode = employment.Code;
    m_record.EmpName = employee.Name;
    m_record.MoveDate = QDate::currentDate();
    m_record.DeptId1 = employment.DutyDeptId;
    m_record.DeptName1 = Departments().PathOf(employment.DutyDeptId);
    m_record.Duty1 = employment.DutyName;
    return true;
}

QString TPostmoveEditFrm::SavedMessage(bool wasNew) const
{
    return wasNew ? QStringLiteral("保存成功, %1已调职.").arg(m_record.EmpName)
                  : QStringLiteral("保存成功, %1调职信息已修改.").arg(m_record.EmpName);
}

void TPostmoveEditFrm::OpenList()
{
    ShowModuleWindow<TPostmoveListFrm>();
}
