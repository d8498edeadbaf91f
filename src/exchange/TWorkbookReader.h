#pragma once

#include "data/TQmError.h"
#include "exchange/TWorkbookSheet.h"

#include <atomic>

// Reads a whole Excel workbook (.xlsx, or .xls of Excel 97-2003) into memory and closes the
// file at once, so the file is never held open. The format is told by the file's content,
// not its extension. A workbook larger than an import can use is refused with a message
// saying so, before it is unpacked.
class TWorkbookReader
{
public:
    // Lets another thread follow a read and stop it: Permille grows from 0 to 1000 while the
    // sheets are read; Cancel set to true ends the read with a silent TQmError.
    struct TControl
    {
        std::atomic<int> Permille{0};
        std::atomic<bool> Cancel{false};
    };

    // The most bytes of a workbook file, and of its unpacked content, that are read.
    static constexpr qint64 kMaxWorkbookSize = qint64(200) << 20;

    // Raises TQmError (data/TQmError.h) with a Chinese message naming the file when the file
    // is missing, unreadable, not a workbook, truncated, damaged, password protected or too
    // large.
    static TWorkbookReader Read(const QString& fileName, TControl* control = nullptr);
    QStringList SheetNames() const;
    int SheetCount() const;
    const TWorkbookSheet& Sheet(int index) const;
    // The sheet to offer first: the first one the workbook does not hide (0 when all are).
    int FirstShownSheet() const;

    // The errors of the format readers: the file is no workbook; the workbook is damaged
    // (detail: what was wrong, as the underlying library or parser tells it); it is protected
    // by a password; it unpacks to more than an import can use.
    static TQmError NotWorkbookError(const QString& fileName);
    static TQmError DamagedError(const QString& fileName, const QString& detail);
    static TQmError PasswordError(const QString& fileName);
    static TQmError TooLargeError(const QString& fileName);
    // Raises the silent error that ends a read stopped through TControl.
    static void CheckCancel(const TControl* control);

private:
    QList<TWorkbookSheet> m_sheets;
};
