#pragma once

#include <QString>
#include <QVariant>

// One dimission (table empjout) as windows and stores exchange it.
struct REmpjout
{
    int Id = 0;
    int RowVer = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QVariant OutDutyDate; // the join date at the time of leaving
    QString OutDeptId;
    QString OutDeptPath;
    QString OutDuty;
    QVariant Disdate;
    QString Distype;
    QString Disman;
    QString Dismarks;
};
