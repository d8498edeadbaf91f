#pragma once

#include "app/forms/TmainFrm.h"
#include "support/forms/TMainWindowSession.h"

#include <QObject>
#include <QTemporaryDir>
#include <memory>

// The fixture of a window test class: before each test the real main window starts afresh on a sample
// organisation of `employees` (StartMainWindow), after it every window is closed (StopMainWindow). A test
// class that needs more around each test declares its own init() or cleanup() and calls these.
class TMainWindowTestCase : public QObject
{
    Q_OBJECT
public:
    explicit TMainWindowTestCase(int employees) : m_employees(employees) {}

protected slots:
    void init();
    void cleanup();

protected:
    // Triggers the main window's action of that objectName and returns the first window of class T it
    // then holds (null when none).
    template <typename T> T* OpenWindow(const QString& actionName)
    {
        m_main->FindAction(actionName)->trigger();
        return Windows<T>(m_main->MdiArea()).value(0);
    }

    QTemporaryDir m_config;
    std::unique_ptr<TmainFrm> m_main;

private:
    int m_employees;
};
