/*
 * Runs a caller-supplied statement and collects its first column as text. Empty and null values
 * are dropped, but duplicates and the statement's order are kept.
 */
#include "hr/TrainTexts.h"

#include "data/TDatabase.h"

#include <QSqlQuery>

namespace TrainTexts {

QStringList Distinct(const QString& sql)
{
    QStringList values;
    QSqlQuery q = AppDatabase().OpenQuery(sql);
    while (q.next())
        if (const QString v = q.value(0).toString(); !v.isEmpty())
            values << v;
    return values;
}

} // namespace TrainTexts
