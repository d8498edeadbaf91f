#include "app/TCommandLine.h"
#include "app/forms/TApplicationRunner.h"
#include "app/forms/TGuardedApplication.h"
#include "app/forms/TMessageBoxHandler.h"
#include "app/forms/TProgramIcon.h"
#include "ui/forms/TChineseLocale.h"

namespace {

QStringList ProgramArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

} // namespace

int main(int argc, char* argv[])
{
    // The command line is read before anything needs a display: --help and --version print
    // and end, a mistake ends with exit code 2.
    const TCommandLine commandLine = TCommandLine::Parse(ProgramArguments(argc, argv));
    if (commandLine.action != TCommandLine::Action::Run)
        return commandLine.Finish();
    // The start-up check shows nothing and needs no display.
    if (commandLine.checkStart && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // File dialogs are always Qt's own widget dialog with an icon provider that never reads
    // the files it lists (a platform dialog could read the database files and drop SQLite's
    // locks); see ChooseOpenFile.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    TGuardedApplication app(argc, argv);
    // The program's icon in the title bars, the task bar and the module windows.
    QApplication::setWindowIcon(TProgramIcon::Icon());
    // Chinese calendars, number boxes and Qt's own texts (dialog buttons, file dialogs).
    TChineseLocale::Install();
    if (commandLine.checkStart) {
        TApplicationRunner runner;
        runner.SetDatabaseFile(commandLine.databaseFile);
        return runner.CheckStart();
    }
    TMessageBoxHandler messageBoxes;
    SetMessageHandler(&messageBoxes);
    int result = 0;
    {
        TApplicationRunner runner;
        runner.SetDatabaseFile(commandLine.databaseFile);
        runner.SetRestartedAfter(commandLine.restartedAfter);
        result = runner.Run();
    }
    SetMessageHandler(nullptr);
    return result;
}
