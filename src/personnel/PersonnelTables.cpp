#include "personnel/PersonnelTables.h"

#include "data/SchemaDef.h"
#include "personnel/TEmpbackSet.h"
#include "personnel/TEmpjoutSet.h"
#include "personnel/TPostmoveSet.h"
#include "personnel/TVacationSet.h"

namespace {

using namespace SchemaDef;

TTableDef DepartmentTable()
{
    // The code is the key; its two-character levels place the department in the tree.
    return table("department",
                 {
                     key("Code", T::Text, 50),
                     text("Name", 30),
                     text("Note", 50),
                     rowVersion(),
                 },
                 {"Code"});
}

TTableDef EmployeeTable()
{
    TTableDef t = table("employee",
                        {
                            key("Id"),
                            rowVersion(),
                            col("JoutId", T::Integer),
                            text("Name", 30),
                            text("NickName", 30),
                            text("Sex", 4),
                            text("BirthPlace", 50),
                            col("Birthday", T::Date),
                            text("Native", 40),
                            text("Hukou", 50),
                            text("Address", 50),
                            text("Milivice", 20),
                            text("IsMry", 4),
                            col("Stature", T::Integer),
                            text("Bloodtype", 10),
                            text("Religion", 20),
                            text("Folk", 20),
                            text("Diploma", 10),
                            text("Degree", 10),
                            text("Party", 20),
                            text("JobTitle", 20),
                            text("IdCode", 50),
                            text("Tel", 50),
                            text("School", 50),
                            col("GraduateDate", T::Date),
                            text("Specialty", 50),
                            col("Biography", T::Memo),
                            col("SocialRelation", T::Memo),
                            col("Rewards", T::Memo),
                            col("Techtitles", T::Memo),
                            col("Training", T::Memo),
                            col("OtherNote", T::Memo),
                            text("S1", 50),
                            text("S2", 50),
                            text("S3", 50),
                            text("S4", 50),
                            text("S5", 50),
                            text("S6", 50),
                            text("S7", 50),
                            text("S8", 50),
                            text("S9", 50),
                            text("S10", 50),
                            text("S11", 50),
                            text("S12", 50),
                            col("F1", T::Float),
                            col("F2", T::Float),
                            col("F3", T::Float),
                            col("D1", T::Date),
                            col("D2", T::Date),
                            col("D3", T::Date),
                        },
                        {"Id"});
    index(t, {"JoutId"}); // on-job (null) and departed lists
    index(t, {"Name"});
    return t;
}

TTableDef EmpjoinTable()
{
    // One row per employee, keyed by the person. The file number is 50 wide because the
    // joining window accepts that many characters.
    TTableDef t = table("empjoin",
                        {
                            key("EmpId"),
                            text("Code", 50),
                            text("BankId", 50),
                            text("YangBaoId", 50),
                            text("YiBaoId", 50),
                            col("JoinDate", T::Date),
                            text("EmployType", 20),
                            text("ComeFrom", 50),
                            col("Dutydate", T::Date),
                            text("DutyDeptId", 50),
                            text("DutyName", 50),
                            text("Jointype", 20),
                            text("JoinDeptId", 50),
                            text("JoinDuty", 50),
                            col("Joinmarks", T::Memo),
                        },
                        {"EmpId"});
    index(t, {"Code"});
    index(t, {"DutyDeptId"}); // department prefix searches
    return t;
}

TTableDef PhotoTable()
{
    // At most one photo per employee: the person is the key.
    return table("photo",
                 {
                     key("EmpId"),
                     text("Ext", 10),
                     col("Photo", T::Blob),
                 },
                 {"EmpId"});
}

TTableDef EmpimagesTable()
{
    TTableDef t = table("empimages",
                        {
                            key("Id"),
                            col("EmpId", T::Integer),
                            text("Subject", 30),
                            text("Ext", 10),
                            col("Photo", T::Blob),
                        },
                        {"Id"});
    index(t, {"EmpId"});
    return t;
}

// A person's events are read by person.
TTableDef WithPersonIndex(TTableDef t)
{
    index(t, {"EmpId"});
    return t;
}

TTableDef EmpjoutTable()
{
    return WithPersonIndex(TEmpjoutSet::Definition().Table());
}

TTableDef EmpbackTable()
{
    // A reinstatement is keyed by the dimission it ends: one per dimission.
    return TEmpbackSet::Definition().Table();
}

TTableDef PostmoveTable()
{
    return WithPersonIndex(TPostmoveSet::Definition().Table());
}

TTableDef VacationTable()
{
    return WithPersonIndex(TVacationSet::Definition().Table());
}

TTableDef AgecountTable()
{
    // Age brackets of the head-count statistics; Qty is a working count never written.
    return table("agecount",
                 {
                     key("Id"),
                     text("ItemName", 50),
                     col("Agemin", T::Integer),
                     col("Agemax", T::Integer),
                     col("Qty", T::Integer),
                 },
                 {"Id"});
}

} // namespace

QList<TTableDef> PersonnelTables()
{
    QList<TTableDef> tables{DepartmentTable(), EmployeeTable(), EmpjoinTable(),  PhotoTable(),    EmpimagesTable(),
                            EmpjoutTable(),    EmpbackTable(),  PostmoveTable(), VacationTable(), AgecountTable()};
    // Data clearing empties the post moves and vacations with the detail records, the people
    // and departments when asked to; the age brackets stay.
    for (TTableDef& t : tables)
        if (t.name == QLatin1String("postmove") || t.name == QLatin1String("vacation"))
            t.clearing = TTableDef::Clearing::Details;
        else if (t.name != QLatin1String("agecount"))
            t.clearing = TTableDef::Clearing::People;
    return tables;
}
