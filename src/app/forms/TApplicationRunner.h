#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConnectionPrompt;
class TmainFrm;

// The program from start to end: identity, splash, connection loop, start-up data, main
// window, message loop.
class TApplicationRunner
{
public:
    using PromptFactory = std::function<std::unique_ptr<TConnectionPrompt>()>;

    // The configuration dialog by default; tests hand in their own prompt and the folder
    // whose cfg.ini keeps the last login name (TDataFolder::ConfigFolder by default).
    explicit TApplicationRunner(PromptFactory factory = {}, const QString& configFolder = QString());
    ~TApplicationRunner();

    // Connects to this SQLite file instead of the configured connection (qmhrm --database);
    // a failure is shown and ends the program, no configuration dialog.
    void SetDatabaseFile(const QString& file);
    // The program was restarted after its data were replaced (the --restarted reason):
    // after the login it says so.
    void SetRestartedAfter(const QString& reasonKey) { m_restartedAfter = reasonKey; }

    // Runs up to the message loop: connection, start-up data, main window, login. False when
    // no connection was made (nothing is shown then) or the login was cancelled (the exit
    // sequence has run then).
    bool Start();
    // The option pages of the shell, for the options dialog.
    static void RegisterShellOptionPages();
    // The shared data the modules load once the connection is made (department tree), each
    // registered once however often the program starts.
    static void RegisterStartupLoaders();
    static void ExitAtOnceOnDisplayLoss();
    // What the exit sequence does once the windows have closed: the feedback form when the
    // setting asks for it, then the automatic backup. Registered once.
    static void RegisterExitSteps();
    // Start, then the message loop until the main window has closed. 1 when start-up could
    // not go on, or the database file of SetDatabaseFile could not be connected.
    int Run();
    // The arguments of the restarted program: these without an earlier --restarted, then
    // --restarted with the reason.
    static QStringList RestartArguments(const QStringList& arguments, const QString& reasonKey);
    // Start-up without the login (qmhrm --check-start): the configured connection or the
    // database file, tried once without a dialog (an empty embedded database is created), the
    // start-up data, the main window built and closed again, never shown. Messages go to the
    // standard error stream. 0 when the database is connected and no error was said.
    int CheckStart();

    TmainFrm* MainWindow() const { return m_main.get(); }

private:
    // The prompt for this run: the configuration dialog, or the database file without one.
    std::unique_ptr<TConnectionPrompt> MakePrompt() const;

    PromptFactory m_factory;
    QString m_configFolder;
    QString m_databaseFile;
    QString m_restartedAfter;
    bool m_connected = false;
    std::unique_ptr<TmainFrm> m_main;
};
