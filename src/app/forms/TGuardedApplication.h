#pragma once

#include <QApplication>
#include <functional>

// The program's application object. An exception that escapes an event handler (a paint,
// a key press, a close) is caught where Qt delivers the event and shown through Guarded,
// so no error of one window ends the program. While a database call may wait on another
// workstation's locks (a save, a transaction) the windows show a wait cursor; while one
// waits for another program's lock of the database file, and while a long job runs (a
// backup), a small window says what the program waits for and the windows stay painted.
class TGuardedApplication : public QApplication
{
public:
    TGuardedApplication(int& argc, char** argv);
    ~TGuardedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The database's wait indicator: a wait cursor over every window while waiting.
    static void ShowWaitCursor(bool waiting);
    // The database's lock waiter: after a second, a window with 取消 (given up after two
    // minutes).
    static bool WaitForDatabaseLock(qint64 waitedMs);
    // The long-job handler: a window with the job and the time it has taken.
    static void WaitForJob(const QString& what, const std::function<bool()>& finished);
};
