#include "data/TextsInUse.h"

#include "data/TDatabase.h"

#include <QSqlQuery>

QStringList TextsInUse(const QString& sql)
{
    QStringList values;
    QSqlQuery q = AppDatabase().OpenQuery(sql);
    while (q.next())
        if (const QString v = q.value(0).toString(); !v.isEmpty())
            values << v;
    return values;
}
