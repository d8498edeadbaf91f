/*
 * The editor for one reward or penalty. A new record starts with an employee picked through
 * PickEmployeeInto. The form binds the grant and cancel details, and the kind and reason are
 * required. The approving department can be typed or taken from the department picker. The save
 * message names the kind for a new record and reports a change otherwise.
 */
#include "hr/forms/TRewardEditFrm.h"

#include "hr/forms/TRewardListFrm.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/forms/TDeptPickFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"

#include <QLineEdit>
#include <QPushButton>

TRewardEditFrm::TRewardEditFrm(const RReward& record, ListOperations list, QWidget* parent)
    : TEntityEditFrm({QStringLiteral("RewardEditFrm"), 16, 17}, record, std::move(list), parent)
{
    setWindowTitle(QStringLiteral("奖惩"));
    TFormGrid grid(FieldArea(), 2, QStringLiteral("rewards"));
    TRecordBinding<RReward>& bind = m_binding;
    bind.Show(grid.Add(QStringLiteral("工号"), grid.Line("edtCode1", 0, true)), &RReward::EmpCode);
    bind.Show(grid.Add(QStringLiteral("职员"), grid.Line("edtName1", 0, true)), &RReward::EmpName);
    // The grant date uses a date box that always holds a date, while the cancel date below uses a
    // nullable one and can stay empty.
    bind.Bind(grid.Add(QStringLiteral("奖惩日期"), grid.Date("dtGrantDate1")), &RReward::GrantDate);
    TqmComboBox* title =
        grid.Add(QStringLiteral("奖惩类别"),
                 grid.Choice("cbTitle1", PickLists().ChoicesByIndex(TPickListSet::RewardKinds), "Title"));
    bind.Bind(title, &RReward::Title);
    TqmEdit* reasons = grid.Add(QStringLiteral("奖惩原因"), grid.Text("edtReasons1", "Reasons"), true);
    bind.Bind(reasons, &RReward::Reasons);
    bind.Bind(grid.Add(QStringLiteral("奖惩内容"), grid.Memo("memContents1"), true), &RReward::Contents);
    bind.Bind(
        grid.Add(QStringLiteral("批准人"),
                 grid.Choice("cbSanctionman1", PickLists().ChoicesByIndex(TPickListSet::Approvers), "Sanctionman")),
        &RReward::Sanctionman);
    // Unlike the joining form, the department text itself is bound and stored, with no separate
    // id.
    m_dept = grid.Text("edtSanctionDept1", "SanctionDept");
    bind.Bind(m_dept, &RReward::SanctionDept);
    ConnectGuarded(grid.AddWithButton(QStringLiteral("批准部门"), m_dept, "btnDept1"), &QPushButton::clicked, this,
                   [this] { PickDept(); });
    bind.Bind(grid.Add(QStringLiteral("撤消日期"), grid.NullableDate("dtCancelDate1")), &RReward::CancelDate);
    bind.Bind(grid.Add(QStringLiteral("撤消原因"), grid.Text("edtCancelReason1", "CancelReason")),
              &RReward::CancelReason);
    bind.Bind(grid.Add(QStringLiteral("备注"), grid.Text("edtNotes1", "Notes"), true), &RReward::Notes);
    AddRequired(title, QStringLiteral("奖惩类别必须填写"));
    AddRequired(reasons, QStringLiteral("原因必须填写"));
    Start();
}

QString TRewardEditFrm::RecordCaption() const
{
    return QStringLiteral("奖惩:%1").arg(m_record.EmpName);
}

// Also used by PrepareNewRecord, which passes the editor's own record and itself as parent. The
// result reports whether an employee was picked.
bool TRewardEditFrm::PickNewRecord(RReward& record, QWidget* parent)
{
    return PickEmployeeInto(record, {&RReward::GrantDate}, parent);
}

bool TRewardEditFrm::PrepareNewRecord()
{
    return PickNewRecord(m_record, this);
}

QString TRewardEditFrm::SavedMessage(bool wasNew) const
{
    // For a new record the kind completes the sentence: name Z and kind 嘉奖 give "保存成功, Z已嘉奖.".
    return wasNew ? QStringLiteral("保存成功, %1已%2.").arg(m_record.EmpName, m_record.Title)
                  : QStringLiteral("保存成功, %1奖惩信息已修改.").arg(m_record.EmpName);
}

void TRewardEditFrm::OpenList()
{
    ShowModuleWindow<TRewardListFrm>();
}

void TRewardEditFrm::PickDept()
{
    // The picker starts with no department selected. Any pick writes the department's name, not
    // its path, into the box and closes the picker with Accepted.
    PickDepartment(
        QString(),
        [this](const RDept& dept) {
            m_dept->setText(Departments().NameOf(dept.Code));
            return int(QDialog::Accepted);
        },
        this);
}
