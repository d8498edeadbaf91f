/*
 * Search window of training organisations, with one criterion per text column and the type as a
 * choice from TTrainOrganSet::OrganTypes. New and current records are edited through EditOrgan via
 * EditSavingToList. The delete question names the organisation.
 */
#include "hr/forms/TTrainOrganListFrm.h"

#include "hr/forms/TTrainOrganEditFrm.h"
#include "ui/forms/TCriteriaFields.h"

TTrainOrganListFrm::TTrainOrganListFrm(QWidget* parent)
    : TEntityListFrm({QStringLiteral("培训机构"), QStringLiteral("TrainOrganListFrm"), 16, 22, 29}, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("机构名称"), fields.Text("Organization"));
    AddCriterion(QStringLiteral("电话号码"), fields.Text("Tel"));
    // Criteria follow their own order, not the dialog's; 备注 comes fourth here.
    AddCriterion(QStringLiteral("机构类型"), fields.Choice("Organtype", TTrainOrganSet::OrganTypes()));
    AddCriterion(QStringLiteral("备    注"), fields.Text("Notes"));
    AddCriterion(QStringLiteral("传真号码"), fields.Text("Fax"));
    AddCriterion(QStringLiteral("机构网站"), fields.Text("Website"));
    AddCriterion(QStringLiteral("机构地址"), fields.Text("Addr"));
    AddCriterion(QStringLiteral("联系人"), fields.Text("Linkman"));
    AddCriterion(QStringLiteral("联系人电话"), fields.Text("LinkmanTel"));
    AddCriterion(QStringLiteral("联系人电邮"), fields.Text("LinkmanEmail"));
    SetDeleteQuestion(QStringLiteral("\r您确定要删除 %1 吗?\t"), QStringLiteral("Organization"));
    Start();
}

void TTrainOrganListFrm::NewRecord()
{
    RTrainOrgan record;
    EditSavingToList(record, EditOrgan);
}

void TTrainOrganListFrm::EditCurrent()
{
    EditSavingToList(CurrentRecord(), EditOrgan);
}
