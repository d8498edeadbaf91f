/*
 * Connects the program's wait handling to the database and long-job layers and wraps every event
 * delivery in Guarded. The constructor installs three static callbacks and the destructor removes
 * them, so neither layer calls into the application after it is gone.
 */
#include "app/forms/TGuardedApplication.h"

#include "data/TDatabase.h"
#include "data/TLongWait.h"
#include "data/TMessages.h"
#include "ui/forms/TWaitProgressDlg.h"

#include <QCursor>
#include <QPointer>
#include <QThread>

TGuardedApplication::TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    TDatabase::SetWaitIndicator(&TGuardedApplication::ShowWaitCursor);
    TDatabase::SetLockWaiter(&TGuardedApplication::WaitForDatabaseLock);
    TLongWait::SetHandler(&TGuardedApplication::WaitForJob);
}

TGuardedApplication::~TGuardedApplication()
{
    TDatabase::SetWaitIndicator(nullptr);
    TDatabase::SetLockWaiter(nullptr);
    TLongWait::SetHandler(nullptr);
}

bool TGuardedApplication::WaitForDatabaseLock(qint64 waitedMs)
{
    // The wait window persists across calls in a static QPointer, which becomes null if the window
    // is destroyed elsewhere. A negative waitedMs means the wait is over, so the window is
    // deleted.
    static QPointer<TWaitProgressDlg> window;
    if (waitedMs < 0) {
        delete window.data();
        return true;
    }
    // For example, at 1500 ms the window is created and breathes for 200 ms. Waiting stops when
    // the user cancels or once waitedMs reaches 120000.
    if (waitedMs < 1000) {
        QThread::msleep(100); // a short wait needs no window
        return true;
    }
    if (!window) {
        window = new TWaitProgressDlg(QStringLiteral("数据库正被其他程序使用, 正在等待它结束...\n"
                                                     "也可以取消, 稍后再试."),
                                      true, activeWindow());
        window->SetWaitedBefore(waitedMs);
    }
    window->Breathe(200);
    return !window->Canceled() && waitedMs < 120 * 1000;
}

void TGuardedApplication::WaitForJob(const QString& what, const std::function<bool()>& finished)
{
    // The window exists only for the duration of WaitFor and closes when this function returns.
    TWaitProgressDlg window(what, false, activeWindow());
    window.WaitFor(finished);
}

void TGuardedApplication::ShowWaitCursor(bool waiting)
{
    if (waiting)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    // If Guarded catches an exception from the delivery, handled stays false and the event counts
    // as not handled.
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
