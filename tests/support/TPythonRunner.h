#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs Python scripts of the tests that make files with independent tools (openpyxl, xlwt):
// the distribution's interpreter, whose modules the install script installs, ahead of any
// other python3 on the path.
namespace TPythonRunner {

QString Interpreter();
// Runs the script file with the arguments in the folder; false (with the script's error
// output in `errors`) when it failed or ran over a minute.
bool Run(const QString& scriptFile, const QStringList& arguments, const QString& folder, QByteArray* errors = nullptr);

} // namespace TPythonRunner
