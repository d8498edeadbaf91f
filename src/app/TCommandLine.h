#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

class QCommandLineParser;

// The program's command line, read before any window or display is needed:
//   qmhrm [--database FILE]    the program, on that SQLite file instead of the configured connection
//   qmhrm --help | --version   prints and ends
// and the hidden --check-start: start-up without the login (connect, create or open the
// database, build the main window), then quit. Qt's own options (-platform, -style,
// -session ...) pass through to the application. An unknown option or a missing value
// is said in Chinese on the standard error stream, exit code 2.
class TCommandLine
{
public:
    enum class Action
    {
        Run,
        Help,
        Version,
        Error
    };
    static constexpr int kUsageExitCode = 2;

    // Reads the arguments, the program's name first.
    static TCommandLine Parse(const QStringList& arguments);

    Action action = Action::Run;
    // Absolute path; empty: the configured connection.
    QString databaseFile;
    bool checkStart = false;
    // The hidden --restarted REASON the program gives itself when it restarts after its
    // data were replaced ("restore", "clearing"); empty otherwise.
    QString restartedAfter;
    // The Chinese message of an Error.
    QString error;

    // Prints the help or the version (standard output) or the error (standard error) and
    // gives the exit code: 0, or kUsageExitCode after an error.
    int Finish() const;

    static QString HelpText();
    // "澄川人力资源管理系统 单机版 2.04.80701".
    static QString VersionText();

    // Shared with the project's other programs (qmhrm-sample):
    // the help text: usage line, description and the options that are not hidden.
    static QString OptionsHelp(const QString& usage, const QString& description,
                               const QList<QCommandLineOption>& options);
    // The Chinese message for a parser's failed parse, with the hint to --help.
    static QString ErrorText(const QCommandLineParser& parser, const QString& program);
    // Prints the error and gives kUsageExitCode.
    static int UsageError(const QString& text);
};
