#pragma once

#include "personnel/TVacationSet.h"
#include "personnel/TVacationWhere.h"
#include "ui/forms/TListFrm.h"

class TVacationEditFrm;

// "休假记录": the vacations, searched when the window opens.
class TVacationListFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TVacationListFrm(QWidget* parent = nullptr);

    TVacationSet& Set() { return m_set; }
    // A new list window showing the vacations of one employee (by key).
    static TVacationListFrm* ShowForEmployee(int empId);

protected:
    void NewRecord() override;
    void EditCurrent() override;

private:
    TVacationEditFrm* OpenEditor(const RVacation& record);

    TVacationWhere m_where;
    TVacationSet m_set;
};
