/*
 * Builds the applicant list's criteria. An integer Id field is declared first, then each criterion
 * is listed with its match kind, its name and the column it tests. The text criteria carry 50 as a
 * length, and Reset runs only after all of them are defined.
 */
#include "hr/TZpapplyWhere.h"

TZpapplyWhere::TZpapplyWhere()
{
    using M = Match;
    AddFieldDef(TFieldKind::Integer, QStringLiteral("Id"), 0, true);
    // The person's and the job's names are tested on columns qualified by the aliases e and zj,
    // while every other criterion reads a Zpapply column.
    List({{M::Key, "EmpId", "Zpapply.EmpId"},
          {M::Contains, "EmpName", "e.Name", 50},
          {M::Key, "JobId", "Zpapply.JobId"},
          {M::Contains, "JobName", "zj.JobName", 50},
          {M::DateRange, "Faceday", "Zpapply.Faceday"},
          {M::Equals, "Faceman", "Zpapply.Faceman", 50},
          {M::Contains, "FaceContent", "Zpapply.FaceContent", 50},
          {M::Contains, "FaceResult", "Zpapply.FaceResult", 50},
          {M::Equals, "Checkman", "Zpapply.Checkman", 50},
          {M::DateRange, "Checkday", "Zpapply.Checkday"},
          {M::Contains, "CheckWords", "Zpapply.CheckWords", 50},
          {M::Contains, "Notes", "Zpapply.Notes", 50}});
    Reset();
}
