#pragma once

#include <QString>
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
    // whose cfg.ini keeps the last login name (the program's folder by default).
    explicit TApplicationRunner(PromptFactory factory = {}, const QString& configFolder = QString());
    ~TApplicationRunner();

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
    // Start, then the message loop until the main window has closed.
    int Run();

    TmainFrm* MainWindow() const { return m_main.get(); }

private:
    PromptFactory m_factory;
    QString m_configFolder;
    std::unique_ptr<TmainFrm> m_main;
};
