/*
 * The job list builds criteria over the job fields, including from/to pairs for the dates and the
 * amount. It edits jobs through EditJob saving into the list. New jobs start with one person
 * needed and today's dates. Its delete question counts the applicants attached to the job.
 */
#include "hr/forms/TZpjobListFrm.h"

#include "hr/forms/TZpjobEditFrm.h"
#include "ui/forms/TCriteriaFields.h"

#include <QDate>

TZpjobListFrm::TZpjobListFrm(QWidget* parent)
    : TEntityListFrm({QStringLiteral("招聘项目"), QStringLiteral("ZpjobListFrm"), 19, 26, 35}, parent)
{
    TCriteriaFields fields(this, m_where);
    AddCriterion(QStringLiteral("岗位要求"), fields.Text("Requirement"));
    AddCriterion(QStringLiteral("确立日期"), fields.Date("Confirmday1"));
    AddCriterion(QStringLiteral("至"), fields.Date("Confirmday2"));
    AddCriterion(QStringLiteral("岗位名称"), fields.Text("JobName"));
    AddCriterion(QStringLiteral("招聘渠道"), fields.Choice("InviteWay", TZpjobSet::InviteWays()));
    AddCriterion(QStringLiteral("备    注"), fields.Text("Notes"));
    AddCriterion(QStringLiteral("开始日期"), fields.Date("Beginday1"));
    AddCriterion(QStringLiteral("至"), fields.Date("Beginday2"));
    AddCriterion(QStringLiteral("需求部门"), fields.Text("ForDept"));
    AddCriterion(QStringLiteral("需求数量"), fields.Text("Amount1"));
    AddCriterion(QStringLiteral("至"), fields.Text("Amount2"));
    AddCriterion(QStringLiteral("结束日期"), fields.Date("Enday1"));
    AddCriterion(QStringLiteral("至"), fields.Date("Enday2"));
    Start();
}

void TZpjobListFrm::NewRecord()
{
    RZpjob record;
    // Example: a job made today gets Amount 1 and today as its confirm, begin and end day.
    record.Amount = 1;
    record.Confirmday = record.Beginday = record.Enday = QDate::currentDate();
    EditSavingToList(record, EditJob);
}

void TZpjobListFrm::EditCurrent()
{
    EditSavingToList(CurrentRecord(), EditJob);
}

QString TZpjobListFrm::DeleteQuestion() const
{
    // With 0 applicants the extra sentence is empty. With 3, "该项目有 3 位应聘人员..." follows the
    // question before the closing tab.
    const int applicants = TZpjobSet::ApplicantCount(m_set.CurrentId());
    const QString loss =
        applicants > 0 ? QStringLiteral("\r该项目有 %1 位应聘人员, 删除后他们的应聘记录将不再显示.").arg(applicants)
                       : QString();
    return QStringLiteral("\r您确定要删除 %1 吗?%2\t")
        .arg(m_set.FieldByName(QStringLiteral("JobName"))->AsString(), loss);
}
