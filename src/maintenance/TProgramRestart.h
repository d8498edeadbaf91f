#pragma once

#include <functional>

// Restarting the program after its data were replaced (a restore, a data clearing): the
// application installs how (close the main window, start the program again once this
// process has ended); tests install their own handler and see the request.
class TProgramRestart
{
public:
    using Handler = std::function<void()>;
    // An empty handler restores the default, which only records the request.
    static void SetHandler(Handler handler);
    // Asks for a restart; the automatic backup of the closing is skipped, so the file of
    // the day keeps the data from before.
    static void Request();
    // Whether a restart was asked for since the last Reset.
    static bool Requested();
    static void Reset();
};
