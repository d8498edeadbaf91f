#pragma once

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QString>
#include <memory>

class TmainFrm;

// The real main window as the window tests start it, in the program's Chinese locale: a fresh SQLite database with a
// sample organisation of `employees`, the shell's option pages and start-up loaders, the login answered as "sa" with
// its configuration in configDir. Null when the login failed.
std::unique_ptr<TmainFrm> StartMainWindow(const QString& configDir, int employees = 12);
// Closes every window, giving changed ones up, then the main window.
void StopMainWindow(std::unique_ptr<TmainFrm>& main);
// Answers the next login dialog with "sa" and an empty password.
void AnswerLogin();
// Deletes the module windows a test left open on their own, outside a main window (deleting one may take
// others with it).
void DeleteOpenModuleWindows();

// The windows of class T in the area, in their order.
template <typename T> QList<T*> Windows(QMdiArea* area)
{
    QList<T*> found;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (auto* w = dynamic_cast<T*>(sub->widget()))
            found << w;
    return found;
}
