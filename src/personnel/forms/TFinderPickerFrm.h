#pragma once

#include "ui/forms/TPickerFrm.h"

#include <functional>
#include <memory>

// A picker over a register of people (TStore) searched through its search panel (TFinder),
// showing the whole register when it opens (查找 narrows it): 确定 and a double click hand
// the current row's records (TRecords) to the callback, whose answer becomes the dialog's
// result. The subclass connects the panel's search to the store, builds the window with
// BuildAndOpen and reads the records in HandOver.
template <class TStore, class TFinder, class... TRecords> class TFinderPickerFrm : public TPickerFrm
{
public:
    using PickCallback = std::function<int(const TRecords&...)>;

    TFinder* Finder() const { return m_finder; }
    TStore& Set() const { return *m_set; }

protected:
    TFinderPickerFrm(const Description& description, PickCallback onPick, QWidget* parent)
        : TPickerFrm(description, parent), m_onPick(std::move(onPick)), m_set(std::make_unique<TStore>()),
          m_finder(new TFinder(this))
    {
    }

    void BuildAndOpen()
    {
        Build(m_finder, m_set->DataSet(), static_cast<bool>(m_onPick));
        m_set->OpenWhere();
    }

    PickCallback m_onPick;
    std::unique_ptr<TStore> m_set;
    TFinder* m_finder;
};
