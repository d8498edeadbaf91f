/*
 * Builds the sample organisation in the order the data needs: connect a fresh SQLite database,
 * sign in sa, generate the sample data, then load the departments.
 */
#include "support/SampleOrganisation.h"

#include "data/TDatabase.h"
#include "personnel/TDepartmentSet.h"
#include "security/TOperator.h"
#include "support/TTestDatabase.h"

bool ConnectSampleOrganisation(const TSampleData::Options& options)
{
    if (!TTestDatabase::ConnectFresh(AppDatabase(), QStringLiteral("sqlite")))
        return false;
    CurrentOperator().LoadByLoginId(QStringLiteral("sa"));
    TSampleData::Generate(AppDatabase(), options);
    Departments().LoadAll();
    return true;
}
