#pragma once

#include <QString>
#include <functional>

// Waits for a long job (a backup tool, a database copy) while the program's windows stay
// painted: the installed handler is asked to wait until `finished` answers true, saying
// what it waits for. `finished` does a short piece of the work or looks whether it is done;
// it is asked again and again, a few times a second at least. Without a handler installed
// (tests, command-line tools) the wait just polls.
class TLongWait
{
public:
    using Handler = std::function<void(const QString& what, const std::function<bool()>& finished)>;
    static void SetHandler(Handler handler);
    static void Until(const QString& what, const std::function<bool()>& finished);
};
