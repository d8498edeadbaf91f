#pragma once

class QMdiArea;
class QString;
class QWidget;

// What module windows need of the main window: the area they live in and the navigation
// list that names them. The main window installs itself; tests may install their own.
class TNavHost
{
public:
    virtual ~TNavHost() = default;
    virtual QMdiArea* ModuleArea() = 0;
    virtual void AddNavEntry(QWidget* window, const QString& caption) = 0;
    virtual void RenameNavEntry(QWidget* window, const QString& caption) = 0;
    virtual void RemoveNavEntry(QWidget* window) = 0;
    // Selects the window's own entry, else the fixed entry of its class, else none.
    virtual void SelectNavEntryFor(QWidget* window) = 0;
};

void SetNavHost(TNavHost* host);
TNavHost* NavHost();
