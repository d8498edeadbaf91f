/*
 * Lists the job criteria once. Each entry pairs a match kind with a criterion name and a Zpjobs
 * column. The columns are unqualified because the job statement reads that single table, and Reset
 * follows the list.
 */
#include "hr/TZpjobWhere.h"

TZpjobWhere::TZpjobWhere()
{
    using M = Match;
    List({{M::Key, "Id", "Id"},
          {M::Contains, "JobName", "JobName", 50},
          {M::Contains, "Requirement", "Requirement", 50},
          {M::Contains, "InviteWay", "InviteWay", 50},
          {M::Contains, "ForDept", "ForDept", 50},
          {M::IntRange, "Amount", "Amount"},
          {M::DateRange, "Confirmday", "Confirmday"},
          {M::DateRange, "Beginday", "Beginday"},
          {M::DateRange, "Enday", "Enday"},
          {M::Contains, "Notes", "Notes", 50}});
    Reset();
}
