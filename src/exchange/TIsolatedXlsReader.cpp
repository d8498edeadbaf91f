/*
 * Runs TXlsReader in a child process and carries its result back as bytes. The child's ChildMain
 * writes the answer of Encode or EncodeError to its standard output, and Read in the parent
 * collects that output and passes it to Decode. Encode and Decode must handle the same fields in
 * the same order under the same stream version, or every answer reads as damaged. When the child
 * program is not executable or does not start, Read reads the file in this process instead, and
 * control is not consulted there.
 */
#include "exchange/TIsolatedXlsReader.h"

#include "data/TQmError.h"
#include "exchange/TWorkbookReader.h"
#include "exchange/TXlsReader.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace {

constexpr quint32 kMagic = 0x514D584C; // "QMXL"
// The second value of every answer tells Decode whether sheets or a message follow.
constexpr qint32 kSheets = 0;
constexpr qint32 kError = 1;
// A whole workbook of Excel 97-2003 (65,536 rows a sheet) reads in seconds.
constexpr int kChildTimeoutMs = 300000;

QString& ChildPath()
{
    static QString path;
    return path;
}

} // namespace

void TIsolatedXlsReader::SetChildProgram(const QString& path)
{
    // The path replaces the default for every later read, and an empty path brings the default
    // back.
    ChildPath() = path;
}

QString TIsolatedXlsReader::ChildProgram()
{
    if (!ChildPath().isEmpty())
        return ChildPath();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qmhrm-xlsread");
}

QByteArray TIsolatedXlsReader::Encode(const QList<TWorkbookSheet>& sheets)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kSheets << qint32(sheets.size());
    for (const TWorkbookSheet& s : sheets) {
        out << s.Name << s.Columns << s.SheetColumns << s.Rows << s.SheetRows << s.Hidden
            << qint32(s.FormulasWithoutValue.size());
        for (const TWorkbookSheet::TCell& cell : s.FormulasWithoutValue)
            out << qint32(cell.SheetRow) << qint32(cell.Column);
    }
    return bytes;
}

QByteArray TIsolatedXlsReader::EncodeError(const QString& message)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kError << message;
    return bytes;
}

QList<TWorkbookSheet> TIsolatedXlsReader::Decode(const QByteArray& answer, const QString& fileName)
{
    QDataStream in(answer);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    qint32 kind = -1;
    in >> magic >> kind;
    // An error answer whose message cannot be read falls through: count stays -1, and the answer
    // is reported as damaged.
    if (magic == kMagic && kind == kError) {
        QString message;
        in >> message;
        if (in.status() == QDataStream::Ok)
            throw TQmError(message);
    }
    QList<TWorkbookSheet> sheets;
    qint32 count = -1;
    if (magic == kMagic && kind == kSheets)
        in >> count;
    // The status is checked on every pass, so a cut answer ends the loops at the first failed read
    // instead of running on to its stated count.
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        TWorkbookSheet s;
        qint32 formulas = 0;
        in >> s.Name >> s.Columns >> s.SheetColumns >> s.Rows >> s.SheetRows >> s.Hidden >> formulas;
        for (qint32 f = 0; f < formulas && in.status() == QDataStream::Ok; ++f) {
            qint32 row = 0;
            qint32 column = 0;
            in >> row >> column;
            s.FormulasWithoutValue.append({row, column});
        }
        sheets.append(s);
    }
    // Bytes left over after the last sheet also make the answer damaged.
    if (count < 0 || in.status() != QDataStream::Ok || !in.atEnd())
        throw TWorkbookReader::DamagedError(fileName, QStringLiteral("读取程序的回答不完整"));
    return sheets;
}

QList<TWorkbookSheet> TIsolatedXlsReader::Read(const QString& fileName, TWorkbookReader::TControl* control)
{
    const QString child = ChildProgram();
    if (!QFileInfo(child).isExecutable())
        return TXlsReader::Read(fileName);
    QProcess process;
    process.setProgram(child);
    process.setArguments({fileName});
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted())
        return TXlsReader::Read(fileName);
    process.closeWriteChannel();
    // Waits in short steps, so that a stop asked for through control ends the child soon.
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    while (!process.waitForFinished(100)) {
        answer += process.readAllStandardOutput(); // a full pipe would stall the child
        const bool cancelled = control && control->Cancel.load();
        // Besides a cancel and the time limit, the loop also ends when the child is no longer
        // running even though the wait reported no finish.
        if (cancelled || waited.elapsed() > kChildTimeoutMs || process.state() == QProcess::NotRunning) {
            process.kill();
            // The killed child must have ended before its exit status is read.
            process.waitForFinished();
            if (cancelled)
                TWorkbookReader::CheckCancel(control);
            if (waited.elapsed() > kChildTimeoutMs)
                throw TWorkbookReader::DamagedError(fileName, QStringLiteral("读取超时"));
            // Only the not-running case gets here, and the exit check below decides it.
            break;
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw TWorkbookReader::DamagedError(fileName, QStringLiteral("读取时出错"));
    // Picks up output written between the loop's last read and the child's end.
    answer += process.readAllStandardOutput();
    return Decode(answer, fileName);
}

int TIsolatedXlsReader::ChildMain(int argc, char* argv[])
{
    // Exit code 2 means no file name was given, and 3 means the answer could not be fully written.
    // The parent takes any nonzero code as a damaged file.
    if (argc < 2) {
        std::fputs("usage: qmhrm-xlsread <file.xls>\n", stderr);
        return 2;
    }
    QByteArray answer;
    try {
        answer = Encode(TXlsReader::Read(QString::fromLocal8Bit(argv[1])));
    } catch (const TQmError& e) {
        answer = EncodeError(e.Message());
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(answer) != answer.size() || !out.flush())
        return 3;
    return 0;
}
