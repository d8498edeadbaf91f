#pragma once

#include "personnel/REmpjoin.h"
#include "personnel/REmpjout.h"
#include "personnel/REmployee.h"
#include "personnel/forms/TFinderPickerFrm.h"

#include <optional>
#include <tuple>

class TEmpoffFinderFra;
class TEmpoffSet;

// "离职查找": the departed search panel, the departed employees (read-only, layout 11),
// "确定" and "取消"; the callback gets the current employee with his employment and current
// dimission.
class TDismanpickerFrm : public TFinderPickerFrm<TEmpoffSet, TEmpoffFinderFra, REmployee, REmpjoin, REmpjout>
{
    Q_OBJECT
public:
    explicit TDismanpickerFrm(PickCallback onPick, QWidget* parent = nullptr);
    ~TDismanpickerFrm() override;

protected:
    int HandOver() override;
};

// Shows the picker modally; true when the callback's answer closed it with OK.
bool PickDepartedEmployee(TDismanpickerFrm::PickCallback onPick, QWidget* parent = nullptr);
// The departed employee picked in the modal picker with his employment and current
// dimission; nothing when it was cancelled.
std::optional<std::tuple<REmployee, REmpjoin, REmpjout>> PickedDepartedEmployee(QWidget* parent = nullptr);
