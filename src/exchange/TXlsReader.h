#pragma once

#include "exchange/TWorkbookSheet.h"

// Reads the worksheets of an .xls of Excel 97-2003 (and older BIFF versions) through freexl,
// which opens the file by name; the file is closed before Read returns.
class TXlsReader
{
public:
    // Raises TQmError naming fileName when the file is damaged or no workbook.
    static QList<TWorkbookSheet> Read(const QString& fileName);
};
