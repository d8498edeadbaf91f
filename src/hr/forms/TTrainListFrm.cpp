/*
 * Search window of training records, with range pairs for score and record date. Two settings
 * entries open the organisation and course catalogues. New records start from the employee picker,
 * and the current row opens in TTrainEditFrm.
 */
#include "hr/forms/TTrainListFrm.h"

#include "hr/forms/TTrainCourseListFrm.h"
#include "hr/forms/TTrainEditFrm.h"
#include "hr/forms/TTrainOrganListFrm.h"
#include "ui/forms/TCriteriaFields.h"

TTrainListFrm::TTrainListFrm(QWidget* parent)
    : TEntityListFrm({QStringLiteral("培训记录"), QStringLiteral("TrainListFrm"), 18, 24, 31}, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("职员姓名"), fields.Text("TrnEmpname"));
    AddCriterion(QStringLiteral("所在部门"), fields.Text("TrnEmpdept"));
    AddCriterion(QStringLiteral("课程名称"), fields.Text("TrnCourse"));
    AddCriterion(QStringLiteral("培训机构"), fields.Text("TrnOrgan"));
    AddCriterion(QStringLiteral("考核成绩"), fields.Text("TrnPoint1"));
    AddCriterion(QStringLiteral("至"), fields.Text("TrnPoint2"));
    AddCriterion(QStringLiteral("考核等级"), fields.Choice("TrnGrade", TTrainSet::TrnGrades()));
    AddCriterion(QStringLiteral("评论"), fields.Text("TrnComment"));
    AddCriterion(QStringLiteral("备    注"), fields.Text("TrnNotes"));
    AddCriterion(QStringLiteral("记录日期"), fields.Date("TrnLogdate1"));
    AddCriterion(QStringLiteral("至"), fields.Date("TrnLogdate2"));
    // These catalogues supply the edit form's organisation choices and the course picker's
    // entries.
    AddSettingsItem(QStringLiteral("培训机构"), [] { ShowModuleWindow<TTrainOrganListFrm>(); });
    AddSettingsItem(QStringLiteral("培训课程"), [] { ShowModuleWindow<TTrainCourseListFrm>(); });
    SetDeleteQuestion(QStringLiteral("\r您确定要删除 %1的培训记录 吗?\t"), QStringLiteral("TrnEmpname"));
    Start();
}

void TTrainListFrm::NewRecord()
{
    RTrain record;
    if (TTrainEditFrm::PickNewRecord(record, this))
        OpenEditor(record, true);
}

void TTrainListFrm::EditCurrent()
{
    const RTrain record = CurrentRecord();
    // A current row whose TrnId is 0 or below opens flagged as new, as NewRecord does.
    OpenEditor(record, record.TrnId <= 0);
}
