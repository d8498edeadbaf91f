#pragma once

#include "personnel/TPostmoveWhere.h"
#include "personnel/forms/TPersonEventListFrm.h"
#include "personnel/forms/TPostmoveEditFrm.h"

// "调职查询": the post moves, searched when the window opens.
class TPostmoveListFrm : public TPersonEventListFrm<TPostmoveSet, TPostmoveWhere, TPostmoveEditFrm>
{
    Q_OBJECT
public:
    explicit TPostmoveListFrm(QWidget* parent = nullptr);
    // A new list window showing the moves of one employee (by key).
    static TPostmoveListFrm* ShowForEmployee(int empId);

protected:
    void NewRecord() override;
};
