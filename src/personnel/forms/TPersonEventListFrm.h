#pragma once

#include "personnel/forms/TEmpPickFrm.h"
#include "ui/forms/TEntityListFrm.h"

// The list window of one kind of a person's events (dimissions, reinstatements, post moves,
// vacations, joinings): editors opened on its rows save, step and delete through it, and
// 新建 adds an event of an employee picked on the job. The window fills in its criteria
// fields and what its store cannot say.
template <class TStore, class TWhere, class TEditor>
class TPersonEventListFrm : public TEntityListFrm<TStore, TWhere, TEditor>
{
protected:
    using TEntityListFrm<TStore, TWhere, TEditor>::TEntityListFrm;
    using Record = typename TStore::Record;

    void EditCurrent() override
    {
        if (const Record record = this->CurrentRecord(); TStore::KeyOf(record) > 0)
            this->OpenEditor(record);
    }

    // 新建: a new event of an employee picked on the job.
    void NewForPickedEmployee()
    {
        if (const auto picked = PickedEmployee(this))
            this->OpenEditor(Record{})->LoadEmployee(picked->first, picked->second);
    }
};
