#pragma once

#include "data/TEntitySet.h"
#include "hr/RZpjob.h"

// The recruitment jobs. Deleting a job leaves its applications in place; they no longer show
// in the applicant list (its statement joins the job), so the window says how many
// applicants that concerns before it deletes.
class TZpjobSet : public TEntitySet<TZpjobSet, RZpjob>
{
public:
    explicit TZpjobSet(TDatabase* db = nullptr);
    static const TRecordDef<RZpjob>& Definition();

    int ReportGroup() const override { return 26; }
    QString BaseSql() const override;

    // The channels in use, for the drop-downs.
    static QStringList InviteWays();
    // How many people who have not joined applied for the job (the applicants who lose
    // their application when it is deleted).
    static int ApplicantCount(int jobId);
};
