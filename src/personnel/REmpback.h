#pragma once

#include <QString>
#include <QVariant>

// One reinstatement (table empback) with the dimission it ends, as windows and stores
// exchange it. Stored tells a reinstatement read from the database from one being recorded.
struct REmpback
{
    int JoutId = 0;
    int RowVer = 0;
    bool Stored = false;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QVariant OutDutydate;
    QString OutDeptId;
    QString OutDeptPath;
    QString OutDuty;
    QVariant Disdate;
    QString Distype;
    QString Disman;
    QString Dismarks;
    QVariant Backdate;
    QString BackDeptId;
    QString BackDeptPath;
    QString BackDuty;
    QString Backman;
    QString Backmarks;
};
