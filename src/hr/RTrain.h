#pragma once

#include <QString>
#include <QVariant>

// One course an employee took; course and organisation are kept as text.
struct RTrain
{
    int TrnId = 0;
    int TrnEmpid = 0;
    QString TrnEmpname;
    QString TrnEmpcode;
    QString TrnEmpdept; // the employee's department path when the record was made
    QString TrnCourse;
    QString TrnOrgan;
    QVariant TrnPoint; // the score, or null
    QString TrnGrade;
    QString TrnComment;
    QString TrnNotes;
    QVariant TrnLogdate;
    int RowVer = 0;
};
