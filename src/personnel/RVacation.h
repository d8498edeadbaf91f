#pragma once

#include <QString>
#include <QVariant>

// One leave of an employee (table vacation) as windows and stores exchange it.
struct RVacation
{
    int Id = 0;
    int RowVer = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QVariant Appdate;
    QString Typ;
    QVariant Bgndate;
    QVariant Endate;
    QString Sanctionman;
    QString Remarks;
    QVariant Termdate; // the date the leave was closed (销假日期)
};
