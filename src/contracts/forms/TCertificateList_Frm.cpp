/*
 * Sets up the list shared by both certificate windows. Its search criteria are bound to m_where
 * through TCriteriaFields. New and edit both end in the modal certificate dialog, which saves
 * through this list's m_set. The 有效期 choice and QueryValidity write the same ValidHint value, so a
 * search started in code and the user's choice go through one criterion.
 */
#include "contracts/forms/TCertificateList_Frm.h"

#include "contracts/forms/TCertificateEditFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "ui/forms/TCriteriaFields.h"
#include "ui/forms/TOptionEditorFrm.h"

#include <QDate>

TCertificateList_Frm::TCertificateList_Frm(const QString& caption, const QString& objectName, QWidget* parent)
    : TEntityListFrm({caption, objectName, 25, 33, 42, true}, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("证照名称"), fields.Choice("CertName", TCertificateSet::CertNames()));
    AddCriterion(QStringLiteral("证照号码"), fields.Text("CertCode"));
    AddCriterion(QStringLiteral("发放机关"), fields.Text("CertOrgan"));
    AddCriterion(QStringLiteral("姓    名"), fields.Text("EmpName"));
    AddCriterion(QStringLiteral("生效日期"), fields.Date("ValidateFrom1"));
    AddCriterion(QStringLiteral("至"), fields.Date("ValidateFrom2"));
    AddCriterion(QStringLiteral("失效日期"), fields.Date("ValidateTo1"));
    AddCriterion(QStringLiteral("至"), fields.Date("ValidateTo2"));
    AddCriterion(QStringLiteral("备    注"), fields.Text("Notes"));
    TDBComboBox* hint = fields.Choice(
        "ValidHint", {QStringLiteral("失效"), QStringLiteral("有效"), QStringLiteral("提醒"), QStringLiteral("不限")});
    // Not editable, so only the four offered texts can reach the ValidHint criterion.
    hint->setEditable(false);
    AddCriterion(QStringLiteral("有效期"), hint);
    SetDeleteQuestion(QStringLiteral("\r您确定要删除 %1 吗?\t"), QString());
}

void TCertificateList_Frm::QueryValidity(const QString& hint)
{
    m_where.SetValue(QStringLiteral("ValidHint"), hint);
    Query();
}

void TCertificateList_Frm::NewRecord()
{
    RCertificate record;
    // Nothing opens when the employee pick is cancelled.
    if (!PickEmployeeInto(record, {&RCertificate::ValidateFrom, &RCertificate::ValidateTo}, this))
        return;
    EditCertificate(
        record, [this](RCertificate& r) { return m_set.SaveCertificate(r); }, this);
}

void TCertificateList_Frm::EditCurrent()
{
    // The dialog edits a copy of the current row, and that copy is saved through the same set.
    RCertificate record = CurrentRecord();
    EditCertificate(
        record, [this](RCertificate& r) { return m_set.SaveCertificate(r); }, this);
}

void TCertificateList_Frm::ShowModuleOptions()
{
    ShowOptions({QStringLiteral("certificate")}, this);
}
