#pragma once

#include <QString>
#include <QVariant>

// The employment of an employee (table empjoin).
struct REmpjoin
{
    int EmpId = 0;
    QString Code;
    QString BankId;
    QString YangBaoId;
    QString YiBaoId;
    QVariant JoinDate;
    QString EmployType;
    QString ComeFrom;
    QVariant Dutydate;
    QString DutyDeptId;
    QString DutyDeptPath;
    QString DutyName;
    // Written by the joining workflow.
    QString Jointype;
    QString JoinDeptId;
    QString JoinDuty;
    QString Joinmarks;
};
