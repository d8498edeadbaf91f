/*
 * Opens the applicant set, moves to the requested application when its id is positive, and builds
 * the picker over that set. PickApplicant shows the picker modally through the shared helper.
 */
#include "hr/forms/TFreemanPickFrm.h"

TFreemanPickFrm::TFreemanPickFrm(int selectedId, PickCallback onPick, QWidget* parent)
    : TStorePickerFrm({QStringLiteral("FreemanPickFrm"), QStringLiteral("选择人员"), 21}, std::move(onPick), parent)
{
    m_set.Open();
    // Ids of 0 or below, such as -1, leave the set on its first row.
    if (selectedId > 0)
        m_set.DataSet().Locate(QStringLiteral("Id"), selectedId);
    BuildOverStore();
}

bool PickApplicant(int selectedId, TFreemanPickFrm::PickCallback onPick, QWidget* parent)
{
    return PickModally<TFreemanPickFrm>(selectedId, std::move(onPick), parent);
}
