#pragma once

#include "ui/forms/TBasicFrm.h"

class QLabel;
class QTabWidget;
class TgzHistoryGrid;

// "工资记录明细表": the stored pay of one employee ("%s的工资表") or of a department with the
// departments below it ("%s工资表") across months, one tab per salary account set in use.
class TgzAccountableEmpFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TgzAccountableEmpFrm(QWidget* parent = nullptr);

    // A new window on the employee's history (the employee's own set's tab selected).
    static TgzAccountableEmpFrm* OpenForEmployee(int empId, const QString& name);

    QList<TgzHistoryGrid*> Grids() const;
    TgzHistoryGrid* CurrentGrid() const;
    void ShowEmployee(int empId, const QString& name);
    void ShowDepartment(const QString& code, const QString& caption);
    // 职员 and 部门: a picker, then the history of what was picked.
    void PickEmployee();
    void PickDepartment();
    void Print();

private:
    void SetSubject(const QString& caption);

    QLabel* m_subject;
    QTabWidget* m_tabs;
};
