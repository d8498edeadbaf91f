#pragma once

#include <QString>
#include <QVariant>

// A labour contract of an employee.
struct RContract
{
    int ContractId = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QString ContractNo;
    QString ContractName;
    QString ContractType;
    QVariant Signdate;   // a date or null
    QVariant Validate;   // the first day in force, a date or null
    QVariant Invalidate; // the expiry date, a date or null
    QString Contractmarks;
    int RowVer = 0;
};
