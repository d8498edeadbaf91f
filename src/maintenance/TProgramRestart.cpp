#include "maintenance/TProgramRestart.h"

#include "maintenance/TDatabaseBackup.h"

namespace {

TProgramRestart::Handler& InstalledHandler()
{
    static TProgramRestart::Handler handler;
    return handler;
}

bool g_requested = false;
TProgramRestart::Reason g_reason = TProgramRestart::Reason::Other;

} // namespace

void TProgramRestart::SetHandler(Handler handler)
{
    InstalledHandler() = std::move(handler);
}

void TProgramRestart::Request(Reason reason)
{
    g_requested = true;
    g_reason = reason;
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
    g_reason = Reason::Other;
}

TProgramRestart::Reason TProgramRestart::RequestedReason()
{
    return g_reason;
}

QString TProgramRestart::ReasonKey(Reason reason)
{
    switch (reason) {
    case Reason::Restore:
        return QStringLiteral("restore");
    case Reason::Clearing:
        return QStringLiteral("clearing");
    case Reason::Other:
        break;
    }
    return QStringLiteral("other");
}

TProgramRestart::Reason TProgramRestart::ReasonOfKey(const QString& key)
{
    if (key == QLatin1String("restore"))
        return Reason::Restore;
    if (key == QLatin1String("clearing"))
        return Reason::Clearing;
    return Reason::Other;
}

QString TProgramRestart::NoticeAfterRestart(Reason reason)
{
    switch (reason) {
    case Reason::Restore:
        return QStringLiteral("数据已从备份恢复, 程序已重新启动.");
    case Reason::Clearing:
        return QStringLiteral("数据清理已完成, 程序已重新启动.");
    case Reason::Other:
        break;
    }
    return {};
}
