#pragma once

#include <QString>
#include <QVariant>

// One application (table Zpapply) with the applicant's main personal data and the job's
// name, as the applicant list shows it.
struct RZpapply
{
    int Id = 0;
    int EmpId = 0;
    QString EmpName;
    QString EmpSex;
    QString EmpNative;
    QString EmpTel;
    QString EmpIdcode;
    QVariant EmpBirthday;
    int JobId = 0;
    QString JobName;
    QVariant Faceday;
    QString Faceman;
    QString FaceContent;
    QString FaceResult;
    QString Checkman;
    QVariant Checkday;
    QString CheckWords;
    QString Notes;
    int RowVer = 0;
};
