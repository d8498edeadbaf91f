#include "data/TextsInUse.h"

#include "data/TDatabase.h"

#include <QSqlQuery>

QStringList TextsInUse(const char* table, const char* column)
{
    QStringList values;
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select %2 from %1 group by %2").arg(QLatin1String(table), QLatin1String(column)));
    while (q.next())
        if (const QString v = q.value(0).toString(); !v.isEmpty())
            values << v;
    return values;
}
