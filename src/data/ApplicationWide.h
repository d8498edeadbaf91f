#pragma once

#include <QCoreApplication>
#include <memory>

// The program's one T, made at its first use and freed with the application object, while
// the Qt SQL plugins are still loaded (the database, the shared record set, the settings).
template <class T> T& ApplicationWide()
{
    static std::unique_ptr<T> instance;
    if (!instance) {
        instance = std::make_unique<T>();
        qAddPostRoutine([] { instance.reset(); });
    }
    return *instance;
}
