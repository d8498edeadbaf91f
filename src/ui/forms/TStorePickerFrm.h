#pragma once

#include "ui/forms/TPickerFrm.h"

#include <functional>

// A picker of one store's records filled when it opens, without criteria: the subclass opens
// the store (Store) and builds the window; "确定" hands the current row to the callback as a
// record R read by the store.
template <typename Store, typename R> class TStorePickerFrm : public TPickerFrm
{
public:
    using PickCallback = std::function<int(const R&)>;

    Store& Set() { return m_set; }

protected:
    TStorePickerFrm(const Description& description, PickCallback onPick, QWidget* parent)
        : TPickerFrm(description, parent), m_onPick(std::move(onPick))
    {
    }

    // Builds the window over the opened store.
    void BuildOverStore() { Build(nullptr, m_set.DataSet(), static_cast<bool>(m_onPick)); }

    int HandOver() override
    {
        R record;
        m_set.ReadRecord(record);
        return m_onPick(record);
    }

    Store m_set;

private:
    PickCallback m_onPick;
};
