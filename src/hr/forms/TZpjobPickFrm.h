#pragma once

#include "hr/RZpjob.h"
#include "hr/TZpjobSet.h"
#include "hr/TZpjobWhere.h"
#include "ui/forms/TaFrm.h"

#include <functional>

class TqmGridcx;

// "招聘项目" as a picker: every job, read-only; 确定 or a double click hands the current job to
// the callback, whose answer becomes the dialog's result.
class TZpjobPickFrm : public TaFrm
{
    Q_OBJECT
public:
    using PickCallback = std::function<int(const RZpjob&)>;

    explicit TZpjobPickFrm(PickCallback onPick, QWidget* parent = nullptr);
    TqmGridcx* Grid() const { return m_grid; }
    TZpjobSet& Set() { return m_set; }
    void Pick();

private:
    PickCallback m_onPick;
    TZpjobWhere m_where;
    TZpjobSet m_set;
    TqmGridcx* m_grid;
};

// Shows the picker modally; true when it closed with OK.
bool PickJob(TZpjobPickFrm::PickCallback onPick, QWidget* parent = nullptr);
