/*
 * Turns a 0-based sheet column into its letters in bijective base 26 (0 → A, 27 → AB) and a cell
 * name.
 */
#include "exchange/TWorkbookSheet.h"

QString TWorkbookSheet::ColumnLetters(int sheetColumn)
{
    QString letters;
    for (int n = sheetColumn + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

QString TWorkbookSheet::CellName(int sheetColumn, int sheetRow)
{
    return ColumnLetters(sheetColumn) + QString::number(sheetRow);
}
