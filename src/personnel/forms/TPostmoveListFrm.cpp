/*
 * Builds the post-move search window. The constructor adds one criterion per field of a move
 * against m_where, takes the duty, reason and approver choices from the pick lists, and only then
 * calls Start(). ShowForEmployee opens a further list window limited to one employee. NewRecord
 * checks the operator's right before starting a move for the picked employee.
 */
#include "personnel/forms/TPostmoveListFrm.h"

#include "security/TOperator.h"
#include "settings/TPickListSet.h"
#include "ui/forms/TCriteriaFields.h"
#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

TPostmoveListFrm::TPostmoveListFrm(QWidget* parent)
    : TPersonEventListFrm({QStringLiteral("调职查询"), QStringLiteral("PostmoveListFrm"), 1, 3, 14}, parent)
{
    // Each criterion below is made against m_where, and all of them are added before Start() runs.
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("档案号"), fields.Text("EmpCode", "edtEmpCode1"));
    AddCriterion(QStringLiteral("职员姓名"), fields.Text("EmpName", "edtEmpName1"));
    // MoveDate1 and MoveDate2 form a pair: the first and last move dates searched.
    AddCriterion(QStringLiteral("调职日期"), fields.Date("MoveDate1", "edtMoveDate1"));
    AddCriterion(QStringLiteral("截止日期"), fields.Date("MoveDate2", "edtMoveDate2"));
    AddCriterion(QStringLiteral("调前部门"), fields.Text("Dept1", "edtDept1"));
    AddCriterion(QStringLiteral("调后部门"), fields.Text("Dept2", "edtDept2"));
    // Both duty criteria, before and after the move, offer the same pick list.
    AddCriterion(QStringLiteral("调前职务"),
                 fields.Choice("Duty1", PickLists().ChoicesByLabel(QStringLiteral("职务")), "cbDuty1"));
    AddCriterion(QStringLiteral("调后职务"),
                 fields.Choice("Duty2", PickLists().ChoicesByLabel(QStringLiteral("职务")), "cbDuty2"));
    AddCriterion(QStringLiteral("调动原因"),
                 fields.Choice("MoveReason", PickLists().ChoicesByLabel(QStringLiteral("调职原因")), "cbMoveReason1"));
    AddCriterion(QStringLiteral("批准人"),
                 fields.Choice("Sanctionman", PickLists().ChoicesByLabel(QStringLiteral("批准人")), "cbSanctionman1"));
    AddCriterion(QStringLiteral("备    注"), fields.Text("MoveNote", "edtMoveNote1"));
    Start();
}

TPostmoveListFrm* TPostmoveListFrm::ShowForEmployee(int empId)
{
    return ShowNewForEmployee<TPostmoveListFrm>(empId);
}

void TPostmoveListFrm::NewRecord()
{
    // The right is checked before a record is started for the picked employee.
    CurrentOperator().CheckRight(13);
    NewForPickedEmployee();
}
