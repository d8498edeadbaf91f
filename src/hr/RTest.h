#pragma once

#include <QString>
#include <QVariant>

// One appraisal of an employee.
struct RTest
{
    int Id = 0;
    int EmpId = 0;
    QString EmpCode;
    QString EmpName;
    QString TesType;
    QString TesTerm;
    QVariant Testday; // a date or null
    int Tesmark = 0;  // the score
    QString Tesgrade;
    QString TesOpinion;
    QString Tesman;
    QString Tesnote;
    int RowVer = 0;
};
