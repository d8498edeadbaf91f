#pragma once

#include "hr/RZpapply.h"
#include "hr/TZpapplySet.h"
#include "ui/forms/TStorePickerFrm.h"

// "选择人员": every applicant who has not joined; 确定 or a double click hands the current
// application to the callback, whose non-zero answer closes the dialog as its result.
class TFreemanPickFrm : public TStorePickerFrm<TZpapplySet, RZpapply>
{
    Q_OBJECT
public:
    // selectedId: the application to start on (-1: the first).
    TFreemanPickFrm(int selectedId, PickCallback onPick, QWidget* parent = nullptr);
};

// Shows the picker modally; true when it closed with OK.
bool PickApplicant(int selectedId, TFreemanPickFrm::PickCallback onPick, QWidget* parent = nullptr);
