#include "hr/TZpjobSet.h"

#include "hr/TrainTexts.h"

#include <QSqlQuery>

TZpjobSet::TZpjobSet(TDatabase* db) : TEntitySet(db)
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, true);
    AddField(TFieldKind::WideString, QStringLiteral("JobName"), 50, true, QStringLiteral("岗位名称"));
    AddField(TFieldKind::Memo, QStringLiteral("Requirement"), -1, true, QStringLiteral("岗位要求"));
    AddField(TFieldKind::WideString, QStringLiteral("InviteWay"), 50, true, QStringLiteral("招聘渠道"));
    AddField(TFieldKind::WideString, QStringLiteral("ForDept"), 50, true, QStringLiteral("需求部门"));
    AddField(TFieldKind::Integer, QStringLiteral("Amount"), -1, true, QStringLiteral("需求数量"));
    AddField(TFieldKind::Date, QStringLiteral("Confirmday"), -1, true, QStringLiteral("确立日期"));
    AddField(TFieldKind::Date, QStringLiteral("Beginday"), -1, true, QStringLiteral("开始日期"));
    AddField(TFieldKind::Date, QStringLiteral("Enday"), -1, true, QStringLiteral("结束日期"));
    AddField(TFieldKind::Memo, QStringLiteral("Notes"), -1, true, QStringLiteral("备注"));
}

QString TZpjobSet::BaseSql() const
{
    return QStringLiteral("select * from Zpjobs where 1=1 %s");
}

QString TZpjobSet::UpdateSql() const
{
    return QStringLiteral("update Zpjobs set JobName=:JobName, Requirement=:Requirement, InviteWay=:InviteWay, "
                          "ForDept=:ForDept, Amount=:Amount, Confirmday=:Confirmday, Beginday=:Beginday, "
                          "Enday=:Enday, Notes=:Notes where Id=:Id");
}

QString TZpjobSet::InsertSql() const
{
    return QStringLiteral("insert into Zpjobs(JobName, Requirement, InviteWay, ForDept, Amount, Confirmday, "
                          "Beginday, Enday, Notes, Id)values(:JobName,:Requirement,:InviteWay,:ForDept,:Amount,"
                          ":Confirmday,:Beginday,:Enday,:Notes,:Id)");
}

void TZpjobSet::ReadRecord(RZpjob& r) const
{
    const auto value = [this](const char* name) { return FieldByName(QLatin1String(name))->Value(); };
    r.Id = value("Id").toInt();
    r.JobName = value("JobName").toString();
    r.Requirement = value("Requirement").toString();
    r.InviteWay = value("InviteWay").toString();
    r.ForDept = value("ForDept").toString();
    r.Amount = value("Amount").toInt();
    r.Confirmday = value("Confirmday");
    r.Beginday = value("Beginday");
    r.Enday = value("Enday");
    r.Notes = value("Notes").toString();
}

void TZpjobSet::WriteRecord(const RZpjob& r)
{
    const auto set = [this](const char* name, const QVariant& v) { FieldByName(QLatin1String(name))->SetValue(v); };
    set("Id", r.Id);
    set("JobName", r.JobName);
    set("Requirement", r.Requirement);
    set("InviteWay", r.InviteWay);
    set("ForDept", r.ForDept);
    set("Amount", r.Amount);
    set("Confirmday", r.Confirmday);
    set("Beginday", r.Beginday);
    set("Enday", r.Enday);
    set("Notes", r.Notes);
}

QStringList TZpjobSet::InviteWays()
{
    return TrainTexts::Distinct(QStringLiteral("select InviteWay from Zpjobs group by InviteWay"));
}

int TZpjobSet::ApplicantCount(int jobId)
{
    QSqlQuery q =
        AppDatabase().OpenQuery(QStringLiteral("select count(*) from Zpapply a where a.JobId=:JobId and "
                                               "not exists (select 1 from empjoin ji where ji.EmpId=a.EmpId)"),
                                {DBParam("JobId", jobId)});
    return q.next() ? q.value(0).toInt() : 0;
}
