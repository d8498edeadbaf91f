#include "app/forms/TGuardedApplication.h"

#include "data/TDatabase.h"
#include "data/TMessages.h"

#include <QCursor>

TGuardedApplication::TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    TDatabase::SetWaitIndicator(&TGuardedApplication::ShowWaitCursor);
}

TGuardedApplication::~TGuardedApplication()
{
    TDatabase::SetWaitIndicator(nullptr);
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
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
