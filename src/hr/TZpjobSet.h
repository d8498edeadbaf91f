#pragma once

#include "data/TEntitySet.h"
#include "data/TextsInUse.h"
#include "hr/RZpjob.h"

// The recruitment jobs. Deleting a job leaves its applications in place; they no longer show
// in the applicant list (its statement joins the job), so the window says how many
// applicants that concerns before it deletes.
class TZpjobSet : public TEntitySet<TZpjobSet, RZpjob>
{
public:
    using TEntitySet::TEntitySet;
    static const TRecordDef<RZpjob>& Definition();

    int ReportGroup() const override { return 26; }
    QString BaseSql() const override { return QStringLiteral("select * from Zpjobs where 1=1 %s"); }

    // The channels in use, for the drop-downs.
    static QStringList InviteWays() { return TextsInUse("Zpjobs", "InviteWay"); }
    // How many people who have not joined applied for the job (the applicants who lose
    // their application when it is deleted).
    static int ApplicantCount(int jobId);
};
