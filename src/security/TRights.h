#pragma once

#include <QList>
#include <QString>

// The rights the operator editor offers, in its order: the number and the name.
struct TRightEntry
{
    int right;
    QString name;
};

const QList<TRightEntry>& RightsList();

// The stored rights text of the granted rights, in the given order: ",9,,10,".
QString EncodeRights(const QList<int>& granted);
