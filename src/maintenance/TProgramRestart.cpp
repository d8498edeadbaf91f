#include "maintenance/TProgramRestart.h"

#include "maintenance/TDatabaseBackup.h"

namespace {

TProgramRestart::Handler& InstalledHandler()
{
    static TProgramRestart::Handler handler;
    return handler;
}

bool g_requested = false;

} // namespace

void TProgramRestart::SetHandler(Handler handler)
{
    InstalledHandler() = std::move(handler);
}

void TProgramRestart::Request()
{
    g_requested = true;
    TDatabaseBackup::SkipNextAutoBackup();
    if (InstalledHandler())
        InstalledHandler()();
}

bool TProgramRestart::Requested()
{
    return g_requested;
}

void TProgramRestart::Reset()
{
    g_requested = false;
}
