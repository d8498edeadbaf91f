#pragma once

#include "hr/RZpjob.h"
#include "hr/TZpjobSet.h"
#include "ui/forms/TStorePickerFrm.h"

#include <optional>

// "招聘项目" as a picker: every job, read-only; 确定 or a double click hands the current job to
// the callback, whose non-zero answer closes the dialog as its result.
class TZpjobPickFrm : public TStorePickerFrm<TZpjobSet, RZpjob>
{
    Q_OBJECT
public:
    explicit TZpjobPickFrm(PickCallback onPick, QWidget* parent = nullptr);
};

// Shows the picker modally; true when it closed with OK.
bool PickJob(TZpjobPickFrm::PickCallback onPick, QWidget* parent = nullptr);
// The job picked in the modal picker; nothing when it was cancelled.
std::optional<RZpjob> PickedJob(QWidget* parent = nullptr);
