/*
 * The job dialog builds a one-column form, binds each control to an RZpjob field and fills the
 * controls from the record. It marks the name and the requirement as required. EditJob checks the
 * operator's right before showing it modally and reports whether it was saved.
 */
#include "hr/forms/TZpjobEditFrm.h"

#include "hr/TZpjobSet.h"
#include "security/TOperator.h"
#include "ui/forms/RecordDialog.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmComboBox.h"

#include <QIntValidator>

TZpjobEditFrm::TZpjobEditFrm(const RZpjob& record, SaveCallback onSave, QWidget* parent)
    : TRecordEditDlg(QStringLiteral("ZpjobEditFrm"), QStringLiteral("招聘项目"), record, std::move(onSave), parent)
{
    TFormGrid grid(Fields(), 1, QStringLiteral("Zpjobs"));
    TRecordBinding<RZpjob>& bind = m_binding;
    TqmEdit* name = grid.Add(QStringLiteral("岗位名称"), grid.Text("edtJobName1", "JobName"));
    // The name is bound trimmed, so leading and trailing spaces are not kept with it.
    bind.BindTrimmed(name, &RZpjob::JobName);
    TqmMemo* requirement = grid.Add(QStringLiteral("岗位要求"), grid.Memo("memRequirement1"), true);
    bind.Bind(requirement, &RZpjob::Requirement);
    bind.Bind(grid.Add(QStringLiteral("招聘渠道"), grid.Choice("cbInviteWay1", TZpjobSet::InviteWays(), "InviteWay")),
              &RZpjob::InviteWay);
    bind.Bind(grid.Add(QStringLiteral("需求部门"), grid.Text("edtForDept1", "ForDept")), &RZpjob::ForDept);
    TqmEdit* amount = grid.Add(QStringLiteral("需求数量"), grid.Line("edtAmount1", 9));
    // Only whole numbers from 0 to 999999999 can be typed, so a negative count never reaches the
    // record.
    amount->setValidator(new QIntValidator(0, 999999999, amount));
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bind.Bind(amount, &RZpjob::Amount); // what the validator let through, an empty box as 0
    bind.Bind(grid.Add(QStringLiteral("确立日期"), grid.NullableDate("dtConfirmday1")), &RZpjob::Confirmday);
    bind.Bind(grid.Add(QStringLiteral("开始日期"), grid.NullableDate("dtBeginday1")), &RZpjob::Beginday);
    bind.Bind(grid.Add(QStringLiteral("结束日期"), grid.NullableDate("dtEnday1")), &RZpjob::Enday);
    bind.Bind(grid.Add(QStringLiteral("备注"), grid.Memo("memNotes1"), true), &RZpjob::Notes);
    // The controls are filled only after every binding exists. A control bound after this line
    // would start blank instead of showing the record.
    bind.ToControls(m_record);
    AddRequired(name, QStringLiteral("岗位名称必须填写"));
    AddRequired(requirement, QStringLiteral("岗位要求必须填写"));
    AddButtons(460, 520);
}

bool EditJob(RZpjob& record, TZpjobEditFrm::SaveCallback onSave, QWidget* parent)
{
    // The right is checked before any dialog is built.
    CurrentOperator().CheckRight(36);
    return EditInDialog<TZpjobEditFrm>(record, std::move(onSave), parent);
}
