/*
 * Read helpers that each run one statement on AppDatabase and turn its first column into a value,
 * differing only in what they give when no row comes back.
 */
#include "support/StoredValues.h"

#include "data/TDatabase.h"

#include <QSqlQuery>

QVariant StoredValue(const QString& sql, const TDBParameters& params)
{
    QSqlQuery q = AppDatabase().OpenQuery(sql, params);
    // Only the first row is read; any further rows are ignored.
    return q.next() ? q.value(0) : QVariant();
}

QVariant StoredValueOrNoRow(const QString& sql, const TDBParameters& params)
{
    QSqlQuery q = AppDatabase().OpenQuery(sql, params);
    // A stored null gives a null QVariant, while no row gives the text "no row", so the two never
    // compare equal.
    return q.next() ? q.value(0) : QVariant(QStringLiteral("no row"));
}

int StoredNumber(const QString& sql, const TDBParameters& params)
{
    QSqlQuery q = AppDatabase().OpenQuery(sql, params);
    // Without a row the result is -1; a null value converts to 0.
    return q.next() ? q.value(0).toInt() : -1;
}

QString StoredText(const QString& sql, const TDBParameters& params)
{
    return StoredValue(sql, params).toString();
}

QStringList StoredTexts(const QString& sql, const TDBParameters& params)
{
    QStringList texts;
    QSqlQuery q = AppDatabase().OpenQuery(sql, params);
    while (q.next())
        texts << q.value(0).toString();
    return texts;
}

int StoredRowCount(const QString& table)
{
    // The table name is placed straight into the statement text, not bound as a parameter.
    return StoredNumber(QStringLiteral("select count(*) from %1").arg(table));
}
