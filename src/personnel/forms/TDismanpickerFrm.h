#pragma once

#include "personnel/REmpjoin.h"
#include "personnel/REmpjout.h"
#include "personnel/REmployee.h"
#include "ui/forms/TPickerFrm.h"

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

class TEmpoffFinderFra;
class TEmpoffSet;

// "离职查找": the departed search panel, the found departed employees (read-only, layout
// 11), "确定" and "取消". "确定" and a double click hand the current employee with his
// employment and current dimission to the callback, whose answer becomes the dialog's
// result. Empty until the first search.
class TDismanpickerFrm : public TPickerFrm
{
    Q_OBJECT
public:
    using PickCallback = std::function<int(const REmployee&, const REmpjoin&, const REmpjout&)>;

    explicit TDismanpickerFrm(PickCallback onPick, QWidget* parent = nullptr);
    ~TDismanpickerFrm() override;

    TEmpoffFinderFra* Finder() const { return m_finder; }
    TEmpoffSet& Set() const { return *m_set; }

protected:
    int HandOver() override;

private:
    PickCallback m_onPick;
    std::unique_ptr<TEmpoffSet> m_set;
    TEmpoffFinderFra* m_finder;
};

// Shows the picker modally; true when the callback's answer closed it with OK.
bool PickDepartedEmployee(TDismanpickerFrm::PickCallback onPick, QWidget* parent = nullptr);
// The departed employee picked in the modal picker with his employment and current
// dimission; nothing when it was cancelled.
std::optional<std::tuple<REmployee, REmpjoin, REmpjout>> PickedDepartedEmployee(QWidget* parent = nullptr);
