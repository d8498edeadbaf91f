/*
 * Builds the post-move editor. A three-column grid holds the person's boxes and the move date. The
 * former department and duty are shown read-only. The new department, duty, reason, approver and
 * note are bound to the record. A new record starts from a picked person's current employment, and
 * the save message tells a new move from an edit.
 */
#include "personnel/forms/TPostmoveEditFrm.h"

#include "personnel/TDepartmentSet.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TPostmoveListFrm.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmEdit.h"

#include <QLineEdit>

TPostmoveEditFrm::TPostmoveEditFrm(const RPostmove& record, ListOperations list, QWidget* parent)
    : TPersonEventEditFrm({QStringLiteral("PostmoveEditFrm"), 13, 14}, record, std::move(list), parent)
{
    TFormGrid f(FieldArea(), 3, QStringLiteral("postmove"));
    TRecordBinding<RPostmove>& bind = m_binding;
    AddPersonBoxes(f);
    bind.Bind(f.Add(QStringLiteral("调动日期"), f.Date("edtMoveDate1")), &RPostmove::MoveDate);
    f.NextRow();
    // These boxes are shown, not bound: the former values come from the employment in
    // PrepareNewRecord, not from typing.
    bind.Show(f.Add(QStringLiteral("调前部门"), f.ReadOnly("edtFormerDept1")), &RPostmove::DeptName1);
    bind.Show(f.Add(QStringLiteral("调前职位"), f.ReadOnly("edtFormerDuty1")), &RPostmove::Duty1);
    f.NextRow();
    TqmEdit* presentDept = f.Text("edtPresentDept1", "DeptName2");
    bind.BindTrimmed(presentDept, &RPostmove::DeptName2);
    // The picker pairs the department name box with an id box. The id is bound to DeptId2, and the
    // required check below is on the id box, not the name.
    QLineEdit* presentDeptId =
        AddDepartmentPicker(f, QStringLiteral("调后部门"), presentDept, "btnDeptpick1", "edtPresentDeptId1", this);
    bind.Bind(presentDeptId, &RPostmove::DeptId2);
    TqmComboBox* duty2 = f.Add(QStringLiteral("调后职位"), f.PickList("edtDuty21", QStringLiteral("职务"), "Duty2"));
    bind.BindTrimmed(duty2, &RPostmove::Duty2);
    f.NextRow();
    TqmComboBox* reason =
        f.Add(QStringLiteral("调动原因"), f.PickList("edtMoveReason1", QStringLiteral("调职原因"), "MoveReason"));
    bind.BindTrimmed(reason, &RPostmove::MoveReason);
    bind.BindTrimmed(
        f.Add(QStringLiteral("批准人"), f.PickList("edtSanctionman1", QStringLiteral("批准人"), "Sanctionman")),
        &RPostmove::Sanctionman);
    f.NextRow();
    bind.Bind(f.Add(QStringLiteral("调动说明"), f.Memo("edtMoveNote1"), true), &RPostmove::MoveNote);

    AddRequired(reason, QStringLiteral("调动原因必须填写"));
    AddRequired(presentDeptId, QStringLiteral("调后部门必须填写"));
    AddRequired(duty2, QStringLiteral("调后职务必须填写"));
    // Start runs only after every box is bound and every required field is added.
    Start();
}

QString TPostmoveEditFrm::RecordCaption() const
{
    return QStringLiteral("调职:%1").arg(m_record.EmpName);
}

bool TPostmoveEditFrm::PrepareNewRecord()
{
    const auto picked = StartForEmployee(13);
    // When no person is picked, the new record is given up.
    if (!picked)
        return false;
    const REmpjoin& employment = picked->second;
    m_record.MoveDate = QDate::currentDate();
    // The former fields copy the current employment: the department id, that department's path
    // from Departments, and the duty. The move date defaults to today.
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
