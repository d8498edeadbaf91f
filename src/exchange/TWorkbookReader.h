#pragma once

#include "data/TQmError.h"
#include "exchange/TWorkbookSheet.h"

// Reads a whole Excel workbook (.xlsx, or .xls of Excel 97-2003) into memory and closes the
// file at once, so the file is never held open. The format is told by the file's content,
// not its extension.
class TWorkbookReader
{
public:
    // Raises TQmError (data/TQmError.h) with a Chinese message naming the file when the file
    // is missing, unreadable, not a workbook, truncated or damaged.
    static TWorkbookReader Read(const QString& fileName);
    QStringList SheetNames() const;
    int SheetCount() const;
    const TWorkbookSheet& Sheet(int index) const;

    // The errors of the format readers: the file is no workbook; the workbook is damaged
    // (detail: what was wrong, as the underlying library or parser tells it).
    static TQmError NotWorkbookError(const QString& fileName);
    static TQmError DamagedError(const QString& fileName, const QString& detail);

private:
    QList<TWorkbookSheet> m_sheets;
};
