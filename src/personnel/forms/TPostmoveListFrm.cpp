#include "personnel/forms/TPostmoveListFrm.h"

#include "personnel/forms/CriteriaControls.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "personnel/forms/TPostmoveEditFrm.h"
#include "security/TOperator.h"
#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

#include <QDialog>

namespace {

TListFrm::Description ListDescription()
{
    TListFrm::Description d;
    d.caption = QStringLiteral("调职查询");
    d.objectName = QStringLiteral("PostmoveListFrm");
    d.layoutId = 1;
    d.reportGroup = 3;
    d.deleteRight = 14;
    return d;
}

} // namespace

TPostmoveListFrm::TPostmoveListFrm(QWidget* parent) : TListFrm(ListDescription(), m_set, m_where, parent)
{
    using namespace CriteriaControls;
    AddCriterion(QStringLiteral("档案号"), Edit(this, m_where, QStringLiteral("EmpCode"), "edtEmpCode1"));
    AddCriterion(QStringLiteral("职员姓名"), Edit(this, m_where, QStringLiteral("EmpName"), "edtEmpName1"));
    AddCriterion(QStringLiteral("调职日期"), Date(this, m_where, QStringLiteral("MoveDate1"), "edtMoveDate1"));
    AddCriterion(QStringLiteral("截止日期"), Date(this, m_where, QStringLiteral("MoveDate2"), "edtMoveDate2"));
    AddCriterion(QStringLiteral("调前部门"), Edit(this, m_where, QStringLiteral("Dept1"), "edtDept1"));
    AddCriterion(QStringLiteral("调后部门"), Edit(this, m_where, QStringLiteral("Dept2"), "edtDept2"));
    AddCriterion(QStringLiteral("调前职务"),
                 Choice(this, m_where, QStringLiteral("Duty1"), "cbDuty1", QStringLiteral("职务")));
    AddCriterion(QStringLiteral("调后职务"),
                 Choice(this, m_where, QStringLiteral("Duty2"), "cbDuty2", QStringLiteral("职务")));
    AddCriterion(QStringLiteral("调动原因"),
                 Choice(this, m_where, QStringLiteral("MoveReason"), "cbMoveReason1", QStringLiteral("调职原因")));
    AddCriterion(QStringLiteral("批准人"),
                 Choice(this, m_where, QStringLiteral("Sanctionman"), "cbSanctionman1", QStringLiteral("批准人")));
    AddCriterion(QStringLiteral("备    注"), Edit(this, m_where, QStringLiteral("MoveNote"), "edtMoveNote1"));
    Start();
}

TPostmoveListFrm* TPostmoveListFrm::ShowForEmployee(int empId)
{
    auto* list = new TPostmoveListFrm();
    OpenModuleWindow(list);
    list->m_where.Reset();
    list->m_where.SetValue(QStringLiteral("EmpId"), empId);
    list->Query();
    return list;
}

TPostmoveEditFrm* TPostmoveListFrm::OpenEditor(const RPostmove& record)
{
    auto* editor = new TPostmoveEditFrm(record, TPostmoveEditFrm::OperationsOf(m_set, this));
    OpenModuleWindow(editor);
    editor->RegisterNavWindow();
    return editor;
}

void TPostmoveListFrm::NewRecord()
{
    CurrentOperator().CheckRight(13);
    std::optional<std::pair<REmployee, REmpjoin>> picked;
    PickEmployee(
        [&picked](const REmployee& e, const REmpjoin& j) {
            picked = {e, j};
            return int(QDialog::Accepted);
        },
        this);
    if (picked)
        OpenEditor(RPostmove{})->LoadEmployee(picked->first, picked->second);
}

void TPostmoveListFrm::EditCurrent()
{
    if (!m_set.DataSet().Active() || m_set.DataSet().IsEmpty())
        return;
    RPostmove record;
    m_set.ReadRecord(record);
    if (const TField* version = m_set.DataSet().FindField(QStringLiteral("RowVer")))
        record.RowVer = version->AsInteger();
    OpenEditor(record);
}
