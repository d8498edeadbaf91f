/*
 * Keeps one process-wide restart request and its reason in file-level state, and runs an installed
 * handler when a restart is asked for. Request records the flag and reason first, then skips the
 * next automatic backup, then calls the handler, so the handler already sees Requested() as true.
 * Reset clears both. Reason keys and notices come from one table: only Restore and Clearing have
 * entries, so any other reason gives the key "other" and an empty notice.
 */
#include "maintenance/TProgramRestart.h"

#include "maintenance/TDatabaseBackup.h"

namespace {

TProgramRestart::Handler& InstalledHandler()
{
    // A function-local static, built on first use; it starts empty, so until SetHandler installs
    // one, Request only records.
    static TProgramRestart::Handler handler;
    return handler;
}

bool g_requested = false;
TProgramRestart::Reason g_reason = TProgramRestart::Reason::Other;

// The reasons with a key and a notice of their own; any other is "other" without a notice.
struct RestartReasonText
{
    TProgramRestart::Reason reason;
    const char* key;
    const char* notice;
};

constexpr RestartReasonText kRestartReasons[] = {
    {TProgramRestart::Reason::Restore, "restore", "数据已从备份恢复, 程序已重新启动."},
    {TProgramRestart::Reason::Clearing, "clearing", "数据清理已完成, 程序已重新启动."},
};

const RestartReasonText* TextOfReason(TProgramRestart::Reason reason)
{
    for (const RestartReasonText& text : kRestartReasons)
        if (text.reason == reason)
            return &text;
    return nullptr;
}

} // namespace

void TProgramRestart::SetHandler(Handler handler)
{
    InstalledHandler() = std::move(handler);
}

void TProgramRestart::Request(Reason reason)
{
    // Set before the handler runs, so the handler and any later Requested or RequestedReason call
    // see this request.
    g_requested = true;
    g_reason = reason;
    TDatabaseBackup::SkipNextAutoBackup();
    // An empty std::function tests false; calling one would throw, hence the check.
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
    const RestartReasonText* text = TextOfReason(reason);
    // ReasonKey(Clearing) gives "clearing"; ReasonKey(Other) finds no entry and gives "other".
    return QLatin1String(text ? text->key : "other");
}

TProgramRestart::Reason TProgramRestart::ReasonOfKey(const QString& key)
{
    // The match is case-sensitive. "other" has no entry and falls through to Other, so every
    // reason's key reads back as that reason.
    for (const RestartReasonText& text : kRestartReasons)
        if (key == QLatin1String(text.key))
            return text.reason;
    return Reason::Other;
}

QString TProgramRestart::NoticeAfterRestart(Reason reason)
{
    const RestartReasonText* text = TextOfReason(reason);
    return text ? QString::fromUtf8(text->notice) : QString();
}
