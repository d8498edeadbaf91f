#pragma once

#include <QApplication>

// The program's application object. An exception that escapes an event handler (a paint,
// a key press, a close) is caught where Qt delivers the event and shown through Guarded,
// so no error of one window ends the program. While a database call may wait on another
// workstation's locks (a save, a transaction) the windows show a wait cursor.
class TGuardedApplication : public QApplication
{
public:
    TGuardedApplication(int& argc, char** argv);
    ~TGuardedApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // The database's wait indicator: a wait cursor over every window while waiting.
    static void ShowWaitCursor(bool waiting);
};
