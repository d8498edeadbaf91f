#pragma once

#include "ui/forms/TNavHost.h"
#include "ui/forms/TaFrm.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>

class QLayout;
class QMenu;
class QToolBar;
class QVBoxLayout;

// A module window inside the main window: opened maximised, freed when closed, named in the
// navigation list while it is registered there.
class TBasicFrm : public TaFrm
{
    Q_OBJECT
public:
    explicit TBasicFrm(QWidget* parent = nullptr);
    ~TBasicFrm() override;

    // Appends the window's entry to the navigation list (once) and selects it.
    void RegisterNavWindow();
    bool IsRegistered() const { return m_registered; }
    // Renames the window's own entry (edit windows follow their caption).
    void RenameNavEntry(const QString& caption);
    // Menus the main window shows while this window is active.
    virtual QList<QMenu*> WindowMenus() const { return {}; }
    // The sub-window that frames this window in the main window's area.
    QMdiSubWindow* SubWindow() const;

    // Asked before the operator changes (re-login): settles unsaved changes as closing would
    // ask about them, without closing: 是 saves, 否 lets the coming close drop them, 取消 (or
    // a failed save) answers false and the windows stay. ForgetSettlement takes an answer
    // back when the windows stay after all (the login was cancelled).
    virtual bool SettleBeforeClose() { return true; }
    virtual void ForgetSettlement() {}

    // Places a new module window in the main window's area, maximised, and shows it.
    static void OpenModuleWindow(TBasicFrm* window);

protected:
    // The layout of a module window with a toolbar on top: a column without margins whose
    // first row is the toolbar "ToolBar1" (captions under the icons), handed back in `bar`.
    QVBoxLayout* BuildToolBarColumn(QToolBar*& bar);
    // Adds the toolbar "ToolBar1" (captions under the icons) as the next row of the column.
    QToolBar* AddToolBar(QLayout* column);

    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool m_registered = false;
};

// The open window of the class T (or derived), brought to the front; else a new one. Makes
// every list window and desk window a single instance.
template <typename T> T* ShowModuleWindow()
{
    TNavHost* host = NavHost();
    if (host && host->ModuleArea()) {
        const QList<QMdiSubWindow*> windows = host->ModuleArea()->subWindowList(QMdiArea::CreationOrder);
        for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
            if (auto* found = dynamic_cast<T*>((*it)->widget())) {
                host->ModuleArea()->setActiveSubWindow(*it);
                (*it)->showMaximized();
                return found;
            }
        }
    }
    auto* window = new T();
    TBasicFrm::OpenModuleWindow(window);
    return window;
}
