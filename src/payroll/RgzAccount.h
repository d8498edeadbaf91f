#pragma once

#include <QDateTime>
#include <QString>

// One salary account set (table gz_account) as windows and stores exchange it.
struct RgzAccount
{
    int Id = 0; // 0: not stored yet
    QString AcountName;
    QString AcountNotes;
    QString Acountable; // the set's own table, "gz_accoutable" + Id
    bool Active = true;
    QString Architect;
    QDateTime Architime;
    int RowVer = 0; // the version read; a save names it (see TRecordConflict)
};
