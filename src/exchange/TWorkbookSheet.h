#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One sheet of a workbook as read into memory: the first row gives the column names, the
// rows after it the values. Only columns holding a value in some row are kept, so a stray
// cell far to the right adds one column, not thousands.
struct TWorkbookSheet
{
    QString Name;
    // The header row's texts; an empty header becomes F<n> (n = 1-based position among the
    // kept columns), a repeated name gets a suffix (姓名, 姓名1, 姓名2 ... skipping names
    // already taken).
    QStringList Columns;
    // The sheet's own 0-based column of each entry of Columns (A = 0), for messages.
    QList<int> SheetColumns;
    // One list per data row, Columns.size() values each: QString for text (rich-text runs
    // joined), double for numbers, QDate for date-formatted numbers without a time part,
    // QDateTime for those with one, bool for booleans, a null QVariant for an empty cell.
    // Rows with no value at all are left out.
    QList<QVariantList> Rows;
    // The sheet's own 1-based row number of each entry of Rows (for messages naming a row).
    QList<int> SheetRows;
    // Formula cells whose result the file does not hold (the program that wrote it never
    // calculated): sheet row (1-based) and index into Columns. They read as empty.
    struct TCell
    {
        int SheetRow = 0;
        int Column = 0;
        friend bool operator==(const TCell&, const TCell&) = default;
    };
    QList<TCell> FormulasWithoutValue;
    // Hidden by the workbook (not offered first by the import).
    bool Hidden = false;

    // "G2": a cell's name as the spreadsheet shows it.
    static QString CellName(int sheetColumn, int sheetRow);
    static QString ColumnLetters(int sheetColumn);
};
