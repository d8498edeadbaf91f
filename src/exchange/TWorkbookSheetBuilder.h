#pragma once

#include "exchange/TWorkbookSheet.h"

#include <atomic>
#include <vector>

// Collects the cells of one sheet, row after row, and makes the sheet of them: its columns
// are those holding a value in any row (in sheet order), the first row holding a value is
// the header, and rows without any value are left out. Rows stay sparse until the columns
// are known, and the sheet is refused when it is larger than an import can take.
class TWorkbookSheetBuilder
{
public:
    // The most rows a sheet has (Excel's own limit) and the most cells holding a value that
    // one sheet may bring (about 100 columns of 50,000 people).
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;
    static constexpr qint64 kMaxCells = 5000000;

    // fileName names the file in the messages of a refused sheet.
    TWorkbookSheetBuilder(QString name, QString fileName = QString());

    // Starts the next row; sheetRow is its 1-based number in the sheet. Raises TQmError
    // when the sheet has more rows than kMaxRows, however they are numbered.
    void StartRow(int sheetRow);
    // Sets a cell of the current row (column 0-based). A null value or an empty text leaves
    // the cell empty.
    void SetCell(int column, const QVariant& value);
    // A formula cell of the current row whose result the file does not hold.
    void SetFormulaWithoutValue(int column);
    TWorkbookSheet Finish();

    // The column names of a header row: an empty text becomes F<n> (n = 1-based position),
    // a repeated name gets the smallest number suffix that names no other column.
    static QStringList ColumnNames(QStringList headerTexts);
    // A header cell's value as text.
    static QString HeaderText(const QVariant& value);

private:
    struct TSparseCell
    {
        int Column;
        QVariant Value;
    };
    struct TSparseRow
    {
        int SheetRow;
        QList<TSparseCell> Cells;
    };
    void EndRow();
    void UseColumn(int column);
    [[noreturn]] void RefuseSize(const QString& what) const;

    QString m_name;
    QString m_fileName;
    QList<TSparseRow> m_rows;
    TSparseRow m_current{0, {}};
    qint64 m_rowsStarted = 0;
    qint64 m_cells = 0;
    std::vector<bool> m_usedColumns;
    QList<TWorkbookSheet::TCell> m_formulas; // Column: the sheet's column until Finish
};
