/*
 * Builds the vacation search window. It has criteria for the employee, type, approver and remarks,
 * plus two date ranges: one for the start date and one for the end date. ShowForEmployee opens a
 * new list limited to one employee, and NewRecord starts a vacation for the picked employee.
 */
#include "personnel/forms/TVacationListFrm.h"

#include "settings/TPickListSet.h"
#include "ui/forms/TCriteriaFields.h"
#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

TVacationListFrm::TVacationListFrm(QWidget* parent)
    : TPersonEventListFrm({QStringLiteral("休假记录"), QStringLiteral("VacationListFrm"), 6, 7, 26}, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("档案号"), fields.Text("EmpCode", "edtEmpCode1"));
    AddCriterion(QStringLiteral("职员姓名"), fields.Text("EmpName", "edtEmpName1"));
    AddCriterion(QStringLiteral("休假类型"),
                 fields.Choice("Typ", PickLists().ChoicesByLabel(QStringLiteral("休假类型")), "cbTyp1"));
    AddCriterion(QStringLiteral("批准人"),
                 fields.Choice("Sanctionman", PickLists().ChoicesByLabel(QStringLiteral("批准人")), "cbSanctionman1"));
    // Bgndate1 and Bgndate2 bound the start date, and Endate1 and Endate2 bound the end date; each
    // "截止" label marks the upper end of its pair.
    AddCriterion(QStringLiteral("开始日期"), fields.Date("Bgndate1", "edtBgndate1"));
    AddCriterion(QStringLiteral("截止"), fields.Date("Bgndate2", "edtBgndate2"));
    AddCriterion(QStringLiteral("截止日期"), fields.Date("Endate1", "edtEndate1"));
    AddCriterion(QStringLiteral("截止"), fields.Date("Endate2", "edtEndate2"));
    AddCriterion(QStringLiteral("备    注"), fields.Text("Remarks", "edtRemarks1"));
    Start();
}

TVacationListFrm* TVacationListFrm::ShowForEmployee(int empId)
{
    return ShowNewForEmployee<TVacationListFrm>(empId);
}

void TVacationListFrm::NewRecord()
{
    // No operator right is checked here before the new record.
    NewForPickedEmployee();
}
