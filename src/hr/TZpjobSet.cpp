/*
 * Describes the Zpjobs table for the job set and counts a job's pending applicants. The record
 * definition maps each column to an RZpjob member with a caption and is built once on first use.
 * ApplicantCount queries the database directly, with no open set needed.
 */
#include "hr/TZpjobSet.h"

#include <QSqlQuery>

const TRecordDef<RZpjob>& TZpjobSet::Definition()
{
    using T = TColumnType;
    using R = RZpjob;
    // A function-local static is initialised once, on the first call, so every caller shares this
    // one definition.
    static const TRecordDef<R> def = TRecordDef<R>("Zpjobs")
                                         .Key("Id", &R::Id, "Id")
                                         .Versioned()
                                         .Text("JobName", 50, &R::JobName, "岗位名称")
                                         .Col("Requirement", T::Memo, &R::Requirement, "岗位要求")
                                         .Text("InviteWay", 50, &R::InviteWay, "招聘渠道")
                                         .Text("ForDept", 50, &R::ForDept, "需求部门")
                                         .Col("Amount", T::Integer, &R::Amount, "需求数量")
                                         .Col("Confirmday", T::Date, &R::Confirmday, "确立日期")
                                         .Col("Beginday", T::Date, &R::Beginday, "开始日期")
                                         .Col("Enday", T::Date, &R::Enday, "结束日期")
                                         .Col("Notes", T::Memo, &R::Notes, "备注");
    return def;
}

int TZpjobSet::ApplicantCount(int jobId)
{
    // An application counts only while no empjoin row exists for its person, so applicants who
    // have joined are left out. For example, three applications to the job, one of whose people
    // has joined, give 2.
    QSqlQuery q =
        AppDatabase().OpenQuery(QStringLiteral("select count(*) from Zpapply a where a.JobId=:JobId and "
                                               "not exists (select 1 from empjoin ji where ji.EmpId=a.EmpId)"),
                                {DBParam("JobId", jobId)});
    // count(*) returns one row, so 0 comes back only when the query yields no row at all.
    return q.next() ? q.value(0).toInt() : 0;
}
