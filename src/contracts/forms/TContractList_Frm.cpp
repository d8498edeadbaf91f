/*
 * Sets up the list shared by both contract windows. Its criteria are bound to m_where through
 * TCriteriaFields. The 到期 choice and QueryExpiry write the same InvalidHint value, so a search
 * started in code and the user's choice go through one criterion. New and edit hand their record
 * to OpenEditor, the editor window named in the base class, rather than to a dialog built here.
 */
#include "contracts/forms/TContractList_Frm.h"

#include "contracts/forms/TContractEditFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "ui/forms/TCriteriaFields.h"
#include "ui/forms/TOptionEditorFrm.h"

#include <QDate>

TContractList_Frm::TContractList_Frm(const QString& caption, const QString& objectName, QWidget* parent)
    : TEntityListFrm({caption, objectName, 15, 20, 28, true}, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("职员姓名"), fields.Text("EmpName"));
    AddCriterion(QStringLiteral("档案号"), fields.Text("EmpCode"));
    AddCriterion(QStringLiteral("合同类型"), fields.Choice("ContractType", TContractSet::ContractTypes()));
    AddCriterion(QStringLiteral("合同名称"), fields.Choice("ContractName", TContractSet::ContractNames()));
    AddCriterion(QStringLiteral("签订日期"), fields.Date("Signdate1"));
    AddCriterion(QStringLiteral("截止"), fields.Date("Signdate2"));
    AddCriterion(QStringLiteral("生效日期"), fields.Date("Validate1"));
    AddCriterion(QStringLiteral("截止"), fields.Date("Validate2"));
    AddCriterion(QStringLiteral("失效日期"), fields.Date("Invalidate1"));
    AddCriterion(QStringLiteral("截止"), fields.Date("Invalidate2"));
    TDBComboBox* hint = fields.Choice("InvalidHint", {QStringLiteral("失效"), QStringLiteral("有效"),
                                                      QStringLiteral("提醒"), QStringLiteral("不限")});
    // Not editable, so only the four offered texts can reach the InvalidHint criterion.
    hint->setEditable(false);
    AddCriterion(QStringLiteral("到期"), hint);
    AddCriterion(QStringLiteral("备    注"), fields.Text("Contractmarks"));
    SetDeleteQuestion(QStringLiteral("\r您确定要删除 %1 吗?\t"), QString());
}

void TContractList_Frm::QueryExpiry(const QString& hint)
{
    m_where.SetValue(QStringLiteral("InvalidHint"), hint);
    Query();
}

void TContractList_Frm::NewRecord()
{
    RContract record;
    // Nothing opens when the employee pick is cancelled.
    if (PickEmployeeInto(record, {&RContract::Signdate, &RContract::Validate, &RContract::Invalidate}, this))
        OpenEditor(record, true);
}

void TContractList_Frm::EditCurrent()
{
    OpenEditor(CurrentRecord());
}

void TContractList_Frm::ShowModuleOptions()
{
    ShowOptions({QStringLiteral("contract")}, this);
}
