/*
 * Search window of appraisals. Criteria are bound to m_where, the delete question names the
 * employee, and the module options open the appraisal pick lists. After Start, it checks whether
 * layout kLayoutId has been stored and falls back to the layout under kEarlierLayoutId when it
 * hasn't. New records go through TTestEditFrm::PickNewRecord.
 */
#include "hr/forms/TTestListFrm.h"

#include "data/TDatabase.h"
#include "data/TGridLayout.h"
#include "data/TMessages.h"
#include "hr/forms/TTestEditFrm.h"
#include "personnel/forms/TEmpPickFrm.h"
#include "settings/TPickListSet.h"
#include "ui/forms/TCriteriaFields.h"
#include "ui/forms/TOptionEditorFrm.h"

TTestListFrm::TTestListFrm(QWidget* parent)
    : TEntityListFrm({QStringLiteral("考核记录"), QStringLiteral("TestListFrm"), kLayoutId, 32, 40, true}, parent)
{
    // Same label order as the edit form: 0 type, 1 grade, 2 period.
    const QStringList& labels = TTestSet::PickListLabels();
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("职员编号"), fields.Text("EmpCode"));
    AddCriterion(QStringLiteral("职员姓名"), fields.Text("EmpName"));
    AddCriterion(QStringLiteral("考核日期"), fields.Date("Testday1"));
    AddCriterion(QStringLiteral("截止日期"), fields.Date("Testday2"));
    // Scores are searched as a range typed as text, from Tesmark1 up to Tesmark2.
    AddCriterion(QStringLiteral("考核成绩"), fields.Text("Tesmark1"));
    AddCriterion(QStringLiteral("至"), fields.Text("Tesmark2"));
    AddCriterion(QStringLiteral("考核类别"), fields.Choice("TesType", PickLists().ChoicesByLabel(labels.at(0))));
    AddCriterion(QStringLiteral("考核期间"), fields.Choice("TesTerm", PickLists().ChoicesByLabel(labels.at(2))));
    AddCriterion(QStringLiteral("考核等级"), fields.Choice("Tesgrade", PickLists().ChoicesByLabel(labels.at(1))));
    AddCriterion(QStringLiteral("考核评价"), fields.Text("TesOpinion"));
    AddCriterion(QStringLiteral("考 核 人"),
                 fields.Choice("Tesman", PickLists().ChoicesByIndex(TPickListSet::Approvers)));
    AddCriterion(QStringLiteral("备    注"), fields.Text("Tesnote"));
    SetDeleteQuestion(QStringLiteral("\r确定要删除%1的信息吗?"), QStringLiteral("EmpName"));
    Start();
    // TGridLayout::Load is used here only for what it reports through stored. When layout 24 was
    // never saved, the grid reads id 32 instead, so a layout saved under the earlier id still
    // applies.
    Guarded([this] {
        bool stored = false;
        TGridLayout::Load(AppDatabase(), kLayoutId, &stored);
        if (!stored)
            Grid()->LoadLayout(kEarlierLayoutId);
    });
}

void TTestListFrm::NewRecord()
{
    RTest record;
    if (TTestEditFrm::PickNewRecord(record, this))
        OpenEditor(record, true);
}

void TTestListFrm::EditCurrent()
{
    OpenEditor(CurrentRecord());
}

void TTestListFrm::ShowModuleOptions()
{
    // Opens the options editor on the page keyed appraisal.
    ShowOptions({QStringLiteral("appraisal")}, this);
}
