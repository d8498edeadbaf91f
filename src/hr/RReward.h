#pragma once

#include <QString>
#include <QVariant>

// A reward or punishment given to an employee.
struct RReward
{
    int Id = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QString Title; // the kind
    QString Contents;
    QString Reasons;
    QVariant GrantDate;  // a date or null
    QVariant CancelDate; // the revocation date or null
    QString CancelReason;
    QString SanctionDept;
    QString Sanctionman;
    QString Notes;
    int RowVer = 0;
};
