#include "exchange/TIsolatedXlsReader.h"

#include "data/TQmError.h"
#include "exchange/TWorkbookReader.h"
#include "exchange/TXlsReader.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace {

constexpr quint32 kMagic = 0x514D584C; // "QMXL"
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
    for (const TWorkbookSheet& s : sheets)
        out << s.Name << s.Columns << s.Rows << s.SheetRows;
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
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        TWorkbookSheet s;
        in >> s.Name >> s.Columns >> s.Rows >> s.SheetRows;
        sheets.append(s);
    }
    if (count < 0 || in.status() != QDataStream::Ok || !in.atEnd())
        throw TWorkbookReader::DamagedError(fileName, QStringLiteral("读取程序的回答不完整"));
    return sheets;
}

QList<TWorkbookSheet> TIsolatedXlsReader::Read(const QString& fileName)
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
    if (!process.waitForFinished(kChildTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        throw TWorkbookReader::DamagedError(fileName, QStringLiteral("读取超时"));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw TWorkbookReader::DamagedError(fileName, QStringLiteral("读取时出错"));
    return Decode(process.readAllStandardOutput(), fileName);
}

int TIsolatedXlsReader::ChildMain(int argc, char* argv[])
{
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
