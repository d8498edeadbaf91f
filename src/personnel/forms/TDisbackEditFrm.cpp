/*
 * Edits one reinstatement (REmpback), keyed by the dimission it undoes (JoutId). The dimission's
 * details show read-only, and the return date, department, post, approver and remarks are
 * editable. A new record comes from m_picked when LoadDeparted set it, or else from the
 * departed-employee picker. Save, navigation and removal go through the list's callbacks only when
 * the list link holds the record's JoutId, and otherwise go to TEmpbackSet directly.
 */
#include "personnel/forms/TDisbackEditFrm.h"

#include "personnel/TDepartmentSet.h"
#include "personnel/TEmpbackSet.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TDisbackListFrm.h"
#include "personnel/forms/TDismanpickerFrm.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"

#include <QLineEdit>

namespace {

REmpback Blank()
{
    REmpback record;
    // The return date defaults to today.
    record.Backdate = QDate::currentDate();
    return record;
}

// A new reinstatement of a departed employee: what he left as, and today.
REmpback NewReinstatement(const REmployee& employee, const REmpjoin& employment, const REmpjout& dimission)
{
    REmpback r = Blank();
    // JoutId ties the reinstatement to its dimission and is the key used for list links and
    // navigation.
    r.JoutId = dimission.Id;
    r.EmpId = employee.Id;
    r.EmpCode = employment.Code;
    r.EmpName = employee.Name;
    r.OutDeptId = employment.DutyDeptId;
    r.OutDeptPath = Departments().PathOf(employment.DutyDeptId);
    r.OutDuty = employment.DutyName;
    r.OutDutydate = employment.JoinDate;
    r.Disdate = dimission.Disdate;
    r.Distype = dimission.Distype;
    r.Disman = dimission.Disman;
    r.Dismarks = dimission.Dismarks;
    // He comes back, unless the officer says otherwise, to the department and post he left.
    r.BackDeptId = r.OutDeptId;
    r.BackDuty = r.OutDuty;
    return r;
}

} // namespace

TDisbackEditFrm::TDisbackEditFrm(const REmpback& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("DisbackEditFrm"), -1, -1}, record, std::move(list), parent)
{
    // Without a dimission id the record is replaced by a blank one, which RecordToControls later
    // shows with the fields disabled.
    if (m_record.JoutId <= 0)
        m_record = Blank();
    TFormGrid f(FieldArea(), 3, QStringLiteral("empback"));
    TRecordBinding<REmpback>& bind = m_binding;
    bind.Show(f.Add(QStringLiteral("档案号"), f.ReadOnly("edtEmpCode1")), &REmpback::EmpCode);
    m_name = f.Add(QStringLiteral("姓名"), f.ReadOnly("edtEmpName1"));
    bind.Show(m_name, &REmpback::EmpName);
    bind.ShowDate(f.Add(QStringLiteral("入职日期"), f.ReadOnly("edtOutDutyDate1")), &REmpback::OutDutydate);
    m_outDept = f.Add(QStringLiteral("离职部门"), f.ReadOnly("edtOutDept1"));
    bind.Show(f.Add(QStringLiteral("离职职务"), f.ReadOnly("edtOutDuty1")), &REmpback::OutDuty);
    bind.ShowDate(f.Add(QStringLiteral("离职日期"), f.ReadOnly("edtDisdate1")), &REmpback::Disdate);
    bind.Show(f.Add(QStringLiteral("离职原因"), f.ReadOnly("edtDistype1")), &REmpback::Distype);
    bind.Show(f.Add(QStringLiteral("离职批准人"), f.ReadOnly("edtDisman1")), &REmpback::Disman);
    TqmMemo* dismarks = f.Add(QStringLiteral("离职描述"), f.Memo("edtDismarks1"), true);
    // The dimission's remarks are only shown here, so the box is read-only and kept short.
    dismarks->setReadOnly(true);
    dismarks->setMaximumHeight(70);
    bind.Show(dismarks, &REmpback::Dismarks);
    bind.Bind(f.Add(QStringLiteral("复职日期"), f.Date("edtBackDate1")), &REmpback::Backdate);
    // The path box is for display only. The hidden code box that AddDepartmentPicker returns is
    // the one bound to BackDeptId and checked as required.
    m_backDept = f.Line("edtBackDept1", 0, true);
    QLineEdit* backDeptId =
        AddDepartmentPicker(f, QStringLiteral("复职部门"), m_backDept, "btnBackDept1", "edtBackDeptId1", this);
    bind.Bind(backDeptId, &REmpback::BackDeptId);
    TqmComboBox* backDuty =
        f.Add(QStringLiteral("复职职务"), f.PickList("edtBackDuty1", QStringLiteral("职务"), "BackDuty"));
    bind.BindTrimmed(backDuty, &REmpback::BackDuty);
    bind.BindTrimmed(f.Add(QStringLiteral("复职批准"), f.PickList("edtBackman1", QStringLiteral("批准人"), "Backman")),
                     &REmpback::Backman);
    bind.Bind(f.Add(QStringLiteral("复职描述"), f.Memo("edtBackmarks1"), true), &REmpback::Backmarks);
    AddRequired(backDeptId, QStringLiteral("复职部门必须填写"));
    AddRequired(backDuty, QStringLiteral("复职职务必须填写"));
    Start();
}

void TDisbackEditFrm::LoadDeparted(const REmployee& employee, const REmpjoin& employment, const REmpjout& dimission)
{
    // m_picked is set before NewRecord so that PrepareNewRecord uses it instead of asking for an
    // employee.
    m_picked = NewReinstatement(employee, employment, dimission);
    NewRecord();
}

// Departments show as paths: the one left as the dimission kept it (else the code's path now),
// the one rejoined as its code's path, kept with the reinstatement.
void TDisbackEditFrm::RecordToControls()
{
    m_binding.ToControls(m_record);
    m_outDept->setText(m_record.OutDeptPath.isEmpty() ? Departments().PathOf(m_record.OutDeptId)
                                                      : m_record.OutDeptPath);
    // The department returned to is always shown as its code's current path.
    m_backDept->setText(Departments().PathOf(m_record.BackDeptId));
    // For example, a blank record has JoutId 0, so its fields stay disabled.
    FieldArea()->setEnabled(m_record.JoutId > 0);
}

void TDisbackEditFrm::ControlsToRecord()
{
    m_binding.ToRecord(m_record);
    // The stored path is the box's text, which the picker or RecordToControls last set from the
    // code.
    m_record.BackDeptPath = m_backDept->text();
}

QString TDisbackEditFrm::RecordCaption() const
{
    return QStringLiteral("复职:%1").arg(m_record.EmpName);
}

bool TDisbackEditFrm::PrepareNewRecord()
{
    if (!m_picked) {
        const auto departed = PickedDepartedEmployee(this);
        if (!departed)
            return false;
        // std::apply unpacks the three picked records into NewReinstatement's arguments.
        m_picked = std::apply(NewReinstatement, *departed);
    }
    m_record = *m_picked;
    // m_picked is cleared so that the next new record asks for an employee again.
    m_picked.reset();
    return true;
}

bool TDisbackEditFrm::StoreRecord()
{
    // An unsaved record is tested as key 0, so it goes through the list only if the link holds 0;
    // otherwise TEmpbackSet saves it.
    const bool listed = m_list.save && m_list.link.Holds(m_record.Stored ? m_record.JoutId : 0);
    return listed ? m_list.save(m_record) : TEmpbackSet::SaveRecord(m_record);
}

bool TDisbackEditFrm::LoadNeighbour(int direction)
{
    const bool listed = m_record.Stored && m_list.link.Holds(m_record.JoutId);
    // Direction 1 uses the list's next callback and 2 its prior callback, and only for a stored
    // record the list holds. Any other case navigates TEmpbackSet from JoutId and replaces the
    // record only when one is found.
    if (direction == 1 && m_list.next && listed)
        return m_list.next(m_record);
    if (direction == 2 && m_list.prior && listed)
        return m_list.prior(m_record);
    REmpback found;
    if (!TEmpbackSet::Navigate(m_record.JoutId, direction, found))
        return false;
    m_record = found;
    return true;
}

bool TDisbackEditFrm::RemoveRecord()
{
    // && binds tighter than ?:, so the list removes the record only when it has a remove callback
    // and holds the key.
    return m_list.remove && m_list.link.Holds(m_record.JoutId) ? m_list.remove(m_record.JoutId)
                                                               : TEmpbackSet::UndoReinstatement(m_record);
}

QString TDisbackEditFrm::SavedMessage(bool) const
{
    return QStringLiteral("操作成功, %1的复职信息已保存.").arg(m_name->text());
}

void TDisbackEditFrm::OpenList()
{
    ShowModuleWindow<TDisbackListFrm>()->RegisterNavWindow();
}

void TDisbackEditFrm::ClearRecord()
{
    // A blank record has JoutId 0, so after clearing, RecordToControls disables the fields.
    m_record = Blank();
}

QString TDisbackEditFrm::DeleteQuestion() const
{
    return QStringLiteral("\r确定要删除吗? 这将使%1恢复离职状态.").arg(m_record.EmpName);
}

bool TDisbackEditFrm::CanRemoveRecord()
{
    return TEmpbackSet::CanDeleteReinstatement(m_record);
}

QString TDisbackEditFrm::RemoveFailedMessage() const
{
    return QStringLiteral("操作失败, 数据不完整或其它未知原因.");
}
