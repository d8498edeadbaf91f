#pragma once

#include <QString>
#include <functional>

// Restarting the program after its data were replaced (a restore, a data clearing): the
// application installs how (close the main window, start the program again once this
// process has ended); tests install their own handler and see the request.
class TProgramRestart
{
public:
    // Why the program restarts: the restarted program says so after its login.
    enum class Reason
    {
        Other,
        Restore,
        Clearing
    };
    using Handler = std::function<void()>;
    // An empty handler restores the default, which only records the request.
    static void SetHandler(Handler handler);
    // Asks for a restart; the automatic backup of the closing is skipped, so the file of
    // the day keeps the data from before.
    static void Request(Reason reason = Reason::Other);
    static Reason RequestedReason();
    // The reason as the restarted program's command line carries it ("restore", "clearing").
    static QString ReasonKey(Reason reason);
    static Reason ReasonOfKey(const QString& key);
    // What the restarted program says after its login; empty for Other.
    static QString NoticeAfterRestart(Reason reason);
    // Whether a restart was asked for since the last Reset.
    static bool Requested();
    static void Reset();
};
