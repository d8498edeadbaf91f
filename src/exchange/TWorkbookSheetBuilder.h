#pragma once

#include "exchange/TWorkbookSheet.h"

// Collects the cells of one sheet, row after row, and makes the sheet of them: its columns
// run from the leftmost to the rightmost column holding a value in any row, the first row
// holding a value is the header, and rows without any value are left out.
class TWorkbookSheetBuilder
{
public:
    explicit TWorkbookSheetBuilder(QString name);

    // Starts the next row; sheetRow is its 1-based number in the sheet.
    void StartRow(int sheetRow);
    // Sets a cell of the current row (column 0-based). A null value or an empty text leaves
    // the cell empty.
    void SetCell(int column, const QVariant& value);
    TWorkbookSheet Finish();

    // The column names of a header row: an empty text becomes F<n> (n = 1-based position),
    // a repeated name gets the smallest number suffix that names no other column.
    static QStringList ColumnNames(QStringList headerTexts);
    // A header cell's value as text.
    static QString HeaderText(const QVariant& value);

private:
    void EndRow();

    QString m_name;
    QList<QVariantList> m_rows;
    QList<int> m_sheetRows;
    QVariantList m_current;
    int m_currentRow = 0;
    bool m_currentHasValue = false;
    int m_firstColumn = -1;
    int m_lastColumn = -1;
};
