#pragma once

#include <QApplication>

// The program's application object. An exception that escapes an event handler (a paint,
// a key press, a close) is caught where Qt delivers the event and shown through Guarded,
// so no error of one window ends the program.
class TGuardedApplication : public QApplication
{
public:
    TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};
