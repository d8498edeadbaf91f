#pragma once

#include <QObject>
#include <QString>

// What the stores changed, told to every open window of this program once the change is
// committed (TDatabase::Announce): lists showing that table follow without 刷新, the
// reminder strip counts again. `origin` is the store that made the change (its own list
// has its cache in step already), or null.
class TChangeNotices : public QObject
{
    Q_OBJECT
public:
    void Tell(const QString& table, int key, const void* origin) { emit Changed(table.toLower(), key, origin); }

signals:
    void Changed(const QString& table, int key, const void* origin);
};

TChangeNotices& ChangeNotices();
