#include "support/TPythonRunner.h"

#include <QFile>
#include <QProcess>

namespace TPythonRunner {

QString Interpreter()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

bool Run(const QString& scriptFile, const QStringList& arguments, const QString& folder, QByteArray* errors)
{
    QProcess python;
    python.setWorkingDirectory(folder);
    python.start(Interpreter(), QStringList{scriptFile} + arguments);
    const bool ran =
        python.waitForFinished(60000) && python.exitStatus() == QProcess::NormalExit && python.exitCode() == 0;
    if (errors)
        *errors = python.readAllStandardError();
    return ran;
}

} // namespace TPythonRunner
