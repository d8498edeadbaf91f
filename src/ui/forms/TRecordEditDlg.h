#pragma once

#include "ui/forms/TRecordBinding.h"
#include "ui/forms/TRecordDlgFrm.h"

#include <functional>

// The modal dialog of one record R (EditInDialog shows it): the record goes to the controls
// bound in m_binding; 确定 copies them back into a copy of it, which the save callback
// stores; the dialog closes, keeping that copy, when the callback answers true. Without a
// callback 确定 does nothing.
template <typename R> class TRecordEditDlg : public TRecordDlgFrm
{
public:
    using SaveCallback = std::function<bool(R&)>;

    const R& Record() const { return m_record; }

protected:
    TRecordEditDlg(const QString& objectName, const QString& caption, const R& record, SaveCallback onSave,
                   QWidget* parent)
        : TRecordDlgFrm(objectName, caption, parent), m_record(record), m_onSave(std::move(onSave))
    {
    }

    // What the binding does not copy (numbers written their own way).
    virtual void ControlsToRecord(R&) {}

    bool Save() override
    {
        if (!m_onSave)
            return false;
        R edited = m_record;
        m_binding.ToRecord(edited);
        ControlsToRecord(edited);
        if (!m_onSave(edited))
            return false;
        m_record = edited;
        return true;
    }

    R m_record;
    TRecordBinding<R> m_binding;

private:
    SaveCallback m_onSave;
};
