/*
 * Edits one dimission record (REmpjout) on a three-column form grid. Most controls are bound to
 * record fields, while the department box is filled by hand in RecordToControls. A new record is
 * seeded from the employment that StartForEmployee picks.
 */
#include "personnel/forms/TDimissionEditFrm.h"

#include "personnel/TDepartmentSet.h"
#include "personnel/forms/TDimissionListFrm.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmEdit.h"

TDimissionEditFrm::TDimissionEditFrm(const REmpjout& record, ListOperations list, QWidget* parent)
    : TPersonEventEditFrm({QStringLiteral("DimissionEditFrm"), 22, 23}, record, std::move(list), parent)
{
    TFormGrid f(FieldArea(), 3, QStringLiteral("empjout"));
    TRecordBinding<REmpjout>& bind = m_binding;
    AddPersonBoxes(f);
    // The department box is not bound; RecordToControls fills it with a path.
    m_dept = f.Add(QStringLiteral("部门"), f.ReadOnly("edtOutDept1"));
    bind.Show(f.Add(QStringLiteral("职务"), f.ReadOnly("edtOutDuty1")), &REmpjout::OutDuty);
    bind.ShowDate(f.Add(QStringLiteral("入职日期"), f.ReadOnly("edtOutDutyDate1")), &REmpjout::OutDutyDate);
    bind.Bind(f.Add(QStringLiteral("离职日期"), f.Date("edtDisdate1")), &REmpjout::Disdate);
    TqmComboBox* distype =
        f.Add(QStringLiteral("离职原因"), f.PickList("edtDistype1", QStringLiteral("离职类型"), "Distype"));
    bind.BindTrimmed(distype, &REmpjout::Distype);
    bind.BindTrimmed(f.Add(QStringLiteral("批准人"), f.PickList("edtDisman1", QStringLiteral("批准人"), "Disman")),
                     &REmpjout::Disman);
    bind.Bind(f.Add(QStringLiteral("离职描述"), f.Memo("edtDismarks1"), true), &REmpjout::Dismarks);
    // The dimission type box must be filled before the record can be saved.
    AddRequired(distype, QStringLiteral("离职原因必须填写"));
    // Start comes last, after every control and requirement has been added.
    Start();
}

// The department shows as the path the dimission kept, else as the code's path now.
void TDimissionEditFrm::RecordToControls()
{
    // The base class writes the bound controls first; then the unbound department box is filled.
    TEntityEditFrm::RecordToControls();
    m_dept->setText(m_record.OutDeptPath.isEmpty() ? Departments().PathOf(m_record.OutDeptId) : m_record.OutDeptPath);
}

QString TDimissionEditFrm::RecordCaption() const
{
    return QStringLiteral("离职:%1").arg(m_record.EmpName);
}

bool TDimissionEditFrm::PrepareNewRecord()
{
    // StartForEmployee gives an optional pair whose second member is the employment; without it,
    // no new record is made.
    const auto picked = StartForEmployee(22);
    if (!picked)
        return false;
    const REmpjoin& employment = picked->second;
    // The dimission date defaults to today.
    m_record.Disdate = QDate::currentDate();
    m_record.OutDutyDate = employment.JoinDate;
    m_record.OutDeptId = employment.DutyDeptId;
    // The path is stored as it is now, so the record keeps the department's path at the time of
    // leaving even after a later rename.
    m_record.OutDeptPath = Departments().PathOf(employment.DutyDeptId);
    m_record.OutDuty = employment.DutyName;
    return true;
}

QString TDimissionEditFrm::SavedMessage(bool) const
{
    return QStringLiteral("操作成功, %1的离职信息已保存.").arg(m_record.EmpName);
}

void TDimissionEditFrm::OpenList()
{
    ShowModuleWindow<TDimissionListFrm>()->RegisterNavWindow();
}

QString TDimissionEditFrm::DeleteQuestion() const
{
    return QStringLiteral("\r确定要删除吗? 这将使%1恢复在职状态.").arg(m_record.EmpName);
}

QString TDimissionEditFrm::RemoveFailedMessage() const
{
    return QStringLiteral("操作失败, 数据不完整或其它未知原因.");
}
