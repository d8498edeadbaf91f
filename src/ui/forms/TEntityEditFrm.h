#pragma once

#include "ui/forms/TEditFrm.h"
#include "ui/forms/TListLink.h"
#include "ui/forms/TRecordBinding.h"

#include <functional>

// The edit window steps every entity shares: saving, stepping and deleting through the
// operations of the list that opened the window while that list exists and holds the
// record (TListLink), otherwise through the store's class-level operations by key. Set is
// the entity store (TEntitySet<Set, R>), R its record. The record goes to and from the
// controls bound in m_binding; an editor with more to copy adds it in its own overrides.
template <typename Set, typename R> class TEntityEditFrm : public TEditFrm
{
public:
    // The list's operations on its rows; any of them may be empty. They run only while
    // link holds the record.
    struct ListOperations
    {
        TListLink link;
        std::function<bool(R&)> save;
        std::function<bool(R&)> prior;
        std::function<bool(R&)> next;
        std::function<bool(int id)> remove;
    };

    TEntityEditFrm(const Description& description, const R& record, ListOperations list = {}, QWidget* parent = nullptr)
        : TEditFrm(description, parent), m_record(record), m_list(std::move(list))
    {
    }

    // Edit windows opened by a list window for that list's rows (Set is the list's store,
    // which lives as long as listWindow).
    static ListOperations OperationsOf(Set& store, QObject* listWindow)
    {
        // Stepping starts from the window's record, which the link has made current.
        auto step = [&store](R& r, bool forward) {
            const int before = store.DataSet().RecNo();
            if (!(forward ? store.Next(r) : store.Prior(r)))
                return false;
            return store.DataSet().RecNo() != before;
        };
        return {TListLink(listWindow, store.DataSet()), [&store](R& r) { return store.Save(r); },
                [step](R& r) { return step(r, false); }, [step](R& r) { return step(r, true); },
                [&store](int id) { return store.Delete(id); }};
    }

    const R& Record() const { return m_record; }

protected:
    int RecordId() const override { return Set::KeyOf(m_record); }
    void RecordToControls() override { m_binding.ToControls(m_record); }
    void ControlsToRecord() override { m_binding.ToRecord(m_record); }

    bool StoreRecord() override
    {
        return m_list.save && m_list.link.Holds(Set::KeyOf(m_record)) ? m_list.save(m_record)
                                                                      : Set::SaveRecord(m_record);
    }

    bool LoadNeighbour(int direction) override
    {
        const bool listed = Set::KeyOf(m_record) > 0 && m_list.link.Holds(Set::KeyOf(m_record));
        if (direction == 1 && m_list.next && listed)
            return m_list.next(m_record);
        if (direction == 2 && m_list.prior && listed)
            return m_list.prior(m_record);
        R found = m_record;
        if (!Set::Navigate(Set::KeyOf(m_record), direction, found))
            return false;
        m_record = found;
        return true;
    }

    bool RemoveRecord() override
    {
        return m_list.remove && m_list.link.Holds(Set::KeyOf(m_record)) ? m_list.remove(Set::KeyOf(m_record))
                                                                        : Set::DeleteById(Set::KeyOf(m_record));
    }

    void PrintRecord() override { Set::PrintById(Set::KeyOf(m_record)); }

    void ClearRecord() override { m_record = R{}; }

    R m_record;
    TRecordBinding<R> m_binding;
    ListOperations m_list;
};
