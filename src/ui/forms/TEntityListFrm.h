#pragma once

#include "data/TDataSet.h"
#include "ui/forms/TListFrm.h"

// The list window of one entity store (TEntitySet) and its criteria record, which it owns:
// the current row as a record, the store's edit window (TEditor, when the entity has one)
// opened on a record so that it works through this list, or the entity's dialog saving into
// it. A module window fills in its criteria fields and what new and edit open.
template <class TStore, class TWhere, class TEditor = void> class TEntityListFrm : public TListFrm
{
public:
    using Record = typename TStore::Record;

    TStore& Set() { return m_set; }

protected:
    // TListFrm keeps references to the criteria and the store, members constructed after it.
    TEntityListFrm(const Description& description, QWidget* parent) : TListFrm(description, m_set, m_where, parent) {}

    // The current row as a record with its version; a blank record without rows.
    virtual Record CurrentRecord() const
    {
        Record record{};
        if (m_set.DataSet().Active() && !m_set.DataSet().IsEmpty())
            m_set.ReadWithVersion(record);
        return record;
    }

    // The edit window on the record, working through this list while it exists; asNew shows
    // the record as a new one, changed until saved or given up.
    TEditor* OpenEditor(const Record& record, bool asNew = false)
    {
        auto* editor = new TEditor(record, TEditor::OperationsOf(m_set, this));
        OpenModuleWindow(editor);
        editor->RegisterNavWindow();
        if (asNew)
            editor->ShowNewRecord();
        return editor;
    }

    // The record in the entity's dialog (EditCourse, EditJob, ...), which saves it into this list.
    template <class TDialog> void EditSavingToList(Record record, TDialog edit)
    {
        edit(
            record, [this](Record& r) { return m_set.Save(r); }, this);
    }

    // A new list window of kind TList showing the rows of one employee (by key).
    template <class TList> static TList* ShowNewForEmployee(int empId)
    {
        auto* list = new TList();
        OpenModuleWindow(list);
        list->QueryForPerson(empId);
        return list;
    }

    TWhere m_where;
    TStore m_set;
};
