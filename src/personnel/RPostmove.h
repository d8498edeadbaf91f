#pragma once

#include <QString>
#include <QVariant>

// One post move (table postmove) as windows and stores exchange it.
struct RPostmove
{
    int Id = 0;
    int RowVer = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QVariant MoveDate;
    QString DeptId1;
    QString DeptId2;
    QString DeptName1;
    QString DeptName2;
    QString Duty1;
    QString Duty2;
    QString Sanctionman;
    QString MoveReason;
    QString MoveNote;
};
