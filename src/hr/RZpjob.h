#pragma once

#include <QString>
#include <QVariant>

// One recruitment job (table Zpjobs) as windows and stores exchange it.
struct RZpjob
{
    int Id = 0;
    QString JobName;
    QString Requirement;
    QString InviteWay;
    QString ForDept;
    int Amount = 0;
    QVariant Confirmday;
    QVariant Beginday;
    QVariant Enday;
    QString Notes;
    int RowVer = 0;
};
