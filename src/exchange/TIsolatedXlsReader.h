#pragma once

#include "exchange/TWorkbookReader.h"
#include "exchange/TWorkbookSheet.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Reads an .xls in a child process: the program qmhrm-xlsread beside this one runs TXlsReader
// and hands the sheets back through its standard output. The .xls library reads past its
// buffers on some damaged files; in a child that can at worst end the child, never this
// program with the user's unsaved work. Without the child program the file is read here.
class TIsolatedXlsReader
{
public:
    // Raises TQmError naming fileName when the file is damaged or no workbook, also when the
    // child ends abnormally.
    // control (may be null) can stop the read: the child is ended.
    static QList<TWorkbookSheet> Read(const QString& fileName, TWorkbookReader::TControl* control = nullptr);

    // The child's side: reads the file named in arguments[1] and writes the sheets (or the
    // error's message) to the standard output. The exit code is 0 after a written answer.
    static int ChildMain(int argc, char* argv[]);

    // The child program (default: qmhrm-xlsread beside the program); tests put their own.
    static void SetChildProgram(const QString& path);
    static QString ChildProgram();

    // The answer the child writes: the sheets, or an error's message.
    static QByteArray Encode(const QList<TWorkbookSheet>& sheets);
    static QByteArray EncodeError(const QString& message);
    // Raises TQmError with the child's message, or a damaged-file error when the answer is
    // cut or malformed.
    static QList<TWorkbookSheet> Decode(const QByteArray& answer, const QString& fileName);
};
