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

    // The configuration dialog by default; tests hand in their own prompt.
    explicit TApplicationRunner(PromptFactory factory = {});
    ~TApplicationRunner();

    // Runs up to the message loop; false when no connection was made (nothing is shown then).
    bool Start();
    // Start, then the message loop until the main window has closed.
    int Run();

    TmainFrm* MainWindow() const { return m_main.get(); }

private:
    PromptFactory m_factory;
    std::unique_ptr<TmainFrm> m_main;
};
