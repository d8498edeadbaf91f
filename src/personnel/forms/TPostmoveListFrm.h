#pragma once

#include "personnel/TPostmoveSet.h"
#include "personnel/TPostmoveWhere.h"
#include "ui/forms/TListFrm.h"

class TPostmoveEditFrm;

// "调职查询": the post moves, searched when the window opens.
class TPostmoveListFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TPostmoveListFrm(QWidget* parent = nullptr);

    TPostmoveSet& Set() { return m_set; }
    // A new list window showing the moves of one employee (by key).
    static TPostmoveListFrm* ShowForEmployee(int empId);

protected:
    void NewRecord() override;
    void EditCurrent() override;

private:
    TPostmoveEditFrm* OpenEditor(const RPostmove& record);

    TPostmoveWhere m_where;
    TPostmoveSet m_set;
};
