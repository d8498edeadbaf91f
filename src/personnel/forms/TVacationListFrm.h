#pragma once

#include "personnel/TVacationWhere.h"
#include "personnel/forms/TPersonEventListFrm.h"
#include "personnel/forms/TVacationEditFrm.h"

// "休假记录": the vacations, searched when the window opens.
class TVacationListFrm : public TPersonEventListFrm<TVacationSet, TVacationWhere, TVacationEditFrm>
{
    Q_OBJECT
public:
    explicit TVacationListFrm(QWidget* parent = nullptr);
    // A new list window showing the vacations of one employee (by key).
    static TVacationListFrm* ShowForEmployee(int empId);

protected:
    void NewRecord() override;
};
