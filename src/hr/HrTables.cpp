/*
 * Builds the HR module's table definitions from each record set's Definition. It adds indexes on
 * the employee and job id columns by which detail rows are looked up, and marks every table to be
 * emptied as details when data is cleared.
 */
#include "hr/HrTables.h"

#include "data/SchemaDef.h"
#include "hr/TRewardSet.h"
#include "hr/TTestSet.h"
#include "hr/TTrainCourseSet.h"
#include "hr/TTrainOrganSet.h"
#include "hr/TTrainSet.h"
#include "hr/TZpapplySet.h"
#include "hr/TZpjobSet.h"

namespace {

using namespace SchemaDef;

TTableDef ZpjobsTable()
{
    return TZpjobSet::Definition().Table();
}

TTableDef ZpapplyTable()
{
    TTableDef t = TZpapplySet::Definition().Table();
    // One index per column, so applications can be found by applicant and by job separately.
    index(t, {"EmpId"});
    index(t, {"JobId"});
    return t;
}

TTableDef TrainOrgansTable()
{
    return TTrainOrganSet::Definition().Table();
}

TTableDef TrainCoursesTable()
{
    return TTrainCourseSet::Definition().Table();
}

TTableDef TrainsTable()
{
    TTableDef t = TTrainSet::Definition().Table();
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
    TTableDef t = TTestSet::Definition().Table();
    index(t, {"EmpId"});
    return t;
}

} // namespace

QList<TTableDef> HrTables()
{
    // The list is kept in this order and returned as is after the clearing mark.
    QList<TTableDef> tables{ZpjobsTable(), ZpapplyTable(), TrainOrgansTable(), TrainCoursesTable(),
                            TrainsTable(), RewardsTable(), TestsTable()};
    for (TTableDef& t : tables) // all detail records, emptied by data clearing
        t.clearing = TTableDef::Clearing::Details;
    return tables;
}
