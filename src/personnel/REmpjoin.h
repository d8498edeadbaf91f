#pragma once

#include <QString>
#include <QVariant>

// The employment of an employee (table empjoin). The joining register also carries the
// person's and the application's data it shows, and Id: the person's id once the joining
// is stored, 0 before.
struct REmpjoin
{
    int Id = 0;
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
    QString JoinDeptPath;
    // Shown by the joining register, never written by it.
    QString EmpName;
    QString Sex;
    QVariant Birthday;
    QString Idcode;
    QString Linktel;
    QString Jobname;
    QVariant Faceday;
    QString Faceman;
};
