#include "hr/HrTables.h"

#include "data/SchemaDef.h"
#include "hr/TRewardSet.h"

namespace {

using namespace SchemaDef;

TTableDef ZpjobsTable()
{
    return table("Zpjobs",
                 {
                     key("Id"),
                     rowVersion(),
                     text("JobName", 50),
                     col("Requirement", T::Memo),
                     text("InviteWay", 50),
                     text("ForDept", 50),
                     col("Amount", T::Integer),
                     col("Confirmday", T::Date),
                     col("Beginday", T::Date),
                     col("Enday", T::Date),
                     col("Notes", T::Memo),
                 },
                 {"Id"});
}

TTableDef ZpapplyTable()
{
    TTableDef t = table("Zpapply",
                        {
                            key("Id"),
                            rowVersion(),
                            col("EmpId", T::Integer),
                            col("JobId", T::Integer),
                            col("Faceday", T::Date),
                            text("Faceman", 50),
                            col("FaceContent", T::Memo),
                            col("FaceResult", T::Memo),
                            text("Checkman", 50),
                            col("Checkday", T::Date),
                            text("CheckWords", 50),
                            col("Notes", T::Memo),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    index(t, {"JobId"});
    return t;
}

TTableDef TrainOrgansTable()
{
    return table("TrainOrgans",
                 {
                     key("OrganId"),
                     rowVersion(),
                     text("Organization", 50),
                     text("Organtype", 50),
                     text("Tel", 50),
                     text("Fax", 50),
                     text("Website", 50),
                     text("Addr", 50),
                     text("Linkman", 50),
                     text("LinkmanTel", 50),
                     text("LinkmanEmail", 50),
                     col("Notes", T::Memo),
                 },
                 {"OrganId"});
}

TTableDef TrainCoursesTable()
{
    return table("TrainCourses",
                 {
                     key("CourseId"),
                     rowVersion(),
                     text("CourseName", 50),
                     text("CourseType", 50),
                     text("ForDept", 50),
                     text("ForObject", 50),
                     col("BeginDate", T::Date),
                     col("EndDate", T::Date),
                     col("CourseHours", T::Integer),
                     col("CourseFund", T::Float),
                     col("CourseNotes", T::Memo),
                 },
                 {"CourseId"});
}

TTableDef TrainsTable()
{
    // TrnEmpdept holds the employee's department path, which can be as long as any
    // path of the department tree (250), so it is as wide as the post-move paths.
    TTableDef t = table("Trains",
                        {
                            key("TrnId"),
                            rowVersion(),
                            col("TrnEmpid", T::Integer),
                            text("TrnEmpdept", 250),
                            text("TrnCourse", 50),
                            text("TrnOrgan", 50),
                            col("TrnPoint", T::Float),
                            text("TrnGrade", 50),
                            col("TrnComment", T::Memo),
                            col("TrnNotes", T::Memo),
                            col("TrnLogdate", T::Date),
                        },
                        {"TrnId"});
    index(t, {"TrnEmpid"});
    return t;
}

TTableDef RewardsTable()
{
    TTableDef t = TRewardSet::Definition().Table();
    index(t, {"EmpId"});
    return t;
}

TTableDef TestsTable()
{
    TTableDef t = table("tests",
                        {
                            key("Id"),
                            rowVersion(),
                            col("EmpId", T::Integer),
                            text("TesType", 50),
                            text("TesTerm", 50),
                            col("Testday", T::Date),
                            col("Tesmark", T::Integer),
                            text("Tesgrade", 50),
                            col("TesOpinion", T::Memo),
                            text("Tesman", 50),
                            text("Tesnote", 50),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    return t;
}

} // namespace

QList<TTableDef> HrTables()
{
    return {ZpjobsTable(), ZpapplyTable(), TrainOrgansTable(), TrainCoursesTable(),
            TrainsTable(), RewardsTable(), TestsTable()};
}
