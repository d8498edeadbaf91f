#pragma once

#include "hr/RZpapply.h"
#include "hr/TZpapplySet.h"
#include "ui/forms/TaFrm.h"

#include <functional>

class TqmGridcx;

// "选择人员": every applicant who has not joined; 确定 or a double click hands the current
// application to the callback, whose answer becomes the dialog's result.
class TFreemanPickFrm : public TaFrm
{
    Q_OBJECT
public:
    using PickCallback = std::function<int(const RZpapply&)>;

    // selectedId: the application to start on (-1: the first).
    TFreemanPickFrm(int selectedId, PickCallback onPick, QWidget* parent = nullptr);
    TqmGridcx* Grid() const { return m_grid; }
    TZpapplySet& Set() { return m_set; }
    void Pick();

private:
    PickCallback m_onPick;
    TZpapplySet m_set;
    TqmGridcx* m_grid;
};

// Shows the picker modally; true when it closed with OK.
bool PickApplicant(int selectedId, TFreemanPickFrm::PickCallback onPick, QWidget* parent = nullptr);
