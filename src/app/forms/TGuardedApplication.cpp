#include "app/forms/TGuardedApplication.h"

#include "data/TMessages.h"

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
