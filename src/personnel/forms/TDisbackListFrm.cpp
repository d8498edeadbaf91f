#include "personnel/forms/TDisbackListFrm.h"

#include "personnel/forms/TDismanpickerFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/TCriteriaFields.h"
#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

#include <QDialog>

TDisbackListFrm::TDisbackListFrm(QWidget* parent)
    : TPersonEventListFrm({QStringLiteral("复职记录"), QStringLiteral("DisbackListFrm"), 12, 19}, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("复职日期"), fields.Date("BackDate1", "edtBackDate1"));
    AddCriterion(QStringLiteral("截    止"), fields.Date("BackDate2", "edtBackDate2"));
    AddCriterion(QStringLiteral("批准人"),
                 fields.Choice("Backman", PickLists().ChoicesByLabel(QStringLiteral("批准人")), "cbBackman1"));
    AddCriterion(QStringLiteral("备    注"), fields.Text("Backmarks", "edtBackmarks1"));
    Start();
}

// A reinstatement opens as the list read it, without its version.
REmpback TDisbackListFrm::CurrentRecord() const
{
    REmpback record;
    if (m_set.DataSet().Active() && !m_set.DataSet().IsEmpty())
        m_set.ReadRecord(record);
    return record;
}

void TDisbackListFrm::NewRecord()
{
    if (const auto picked = PickedDepartedEmployee(this)) {
        const auto& [e, j, d] = *picked;
        OpenEditor(REmpback{})->LoadDeparted(e, j, d);
    }
}

QString TDisbackListFrm::DeleteQuestion() const
{
    return QStringLiteral("\r确定要删除吗? 这将使%1恢复离职状态.").arg(CurrentRecord().EmpName);
}

bool TDisbackListFrm::CanDeleteCurrent()
{
    return TEmpbackSet::CanDeleteReinstatement(CurrentRecord());
}

QString TDisbackListFrm::DeleteFailedMessage() const
{
    return QStringLiteral("操作失败, 数据不完整或其它未知原因.");
}
