#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One sheet of a workbook as read into memory: the first row gives the column names, the
// rows after it the values.
struct TWorkbookSheet
{
    QString Name;
    // The header row's texts; an empty header becomes F<n> (n = 1-based column number),
    // a repeated name gets a suffix (姓名, 姓名1, 姓名2 ... skipping names already taken).
    QStringList Columns;
    // One list per data row, Columns.size() values each: QString for text (rich-text runs
    // joined), double for numbers, QDate for date-formatted numbers without a time part,
    // QDateTime for those with one, bool for booleans, a null QVariant for an empty cell.
    // Rows with no value at all are left out.
    QList<QVariantList> Rows;
    // The sheet's own 1-based row number of each entry of Rows (for messages naming a row).
    QList<int> SheetRows;
};
