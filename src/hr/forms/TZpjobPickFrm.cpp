/*
 * The picker is opened over every job. PickedJob turns the modal callback into a plain return
 * value.
 */
#include "hr/forms/TZpjobPickFrm.h"

#include "hr/TZpjobWhere.h"

#include <QDialog>

TZpjobPickFrm::TZpjobPickFrm(PickCallback onPick, QWidget* parent)
    : TStorePickerFrm({QStringLiteral("ZpjobPickFrm"), QStringLiteral("招聘项目"), 19}, std::move(onPick), parent)
{
    // A default where is passed, so the store holds all jobs.
    TZpjobWhere every;
    m_set.Open(&every);
    BuildOverStore();
}

bool PickJob(TZpjobPickFrm::PickCallback onPick, QWidget* parent)
{
    return PickModally<TZpjobPickFrm>(std::move(onPick), parent);
}

std::optional<RZpjob> PickedJob(QWidget* parent)
{
    std::optional<RZpjob> picked;
    PickJob(
        [&picked](const RZpjob& job) {
            picked = job;
            // Accepted closes the picker with OK on the first pick. A cancel leaves picked empty.
            return int(QDialog::Accepted);
        },
        parent);
    return picked;
}
