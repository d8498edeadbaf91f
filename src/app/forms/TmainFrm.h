#pragma once

#include "ui/forms/TNavHost.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QSplitter;
class TqmListboxNav;
class TDBConfiger;

// The main window: title strip with the date line, navigation list, the area of the module
// windows, status bar, menus. It logs operators in and, when closed, runs the exit
// sequence: every child window closes, the window hides, the exit steps run, the connection
// closes.
class TmainFrm : public QMainWindow, public TNavHost
{
    Q_OBJECT
public:
    explicit TmainFrm(QWidget* parent = nullptr);
    ~TmainFrm() override;

    // Shows the login dialog; on OK closes every child window, shows the operator in the
    // date line and status bar and opens a new desk. False (nothing changed) on Cancel.
    // configFolder: where cfg.ini keeps the last login name (the program's folder by default).
    bool Login(const QString& configFolder = QString());
    // "<login>, 今天是: 2008年03月15日 星期六  农历: 戊子 鼠年 二月初八"
    static QString DateLine(const QString& loginId, const QDate& today);

    QMdiArea* MdiArea() const { return m_mdi; }
    TqmListboxNav* NavList() const { return m_nav; }
    QLabel* DateLabel() const { return m_dateLine; }
    QAction* FindAction(const QString& objectName) const;
    // Runs after the children have closed and the window is hidden, before the connection
    // closes (the feedback form and the automatic backup hook in here).
    static void AddExitStep(std::function<void()> step);
    // Shows the window at the size and state the operator left it in (kept in cfg.ini of
    // the login's configuration folder); maximised the first time.
    void ShowAsLeft();
    // The Tools menu: its fixed items, then one item per stored link (after login and after
    // the link configuration).
    void RebuildToolsMenu();

    // The navigation host of the module windows.
    QMdiArea* ModuleArea() override { return m_mdi; }
    void AddNavEntry(QWidget* window, const QString& caption) override;
    void RenameNavEntry(QWidget* window, const QString& caption) override;
    void RemoveNavEntry(QWidget* window) override;
    void SelectNavEntryFor(QWidget* window) override;

    // Closes every child window, last first. False when a window stayed open (an editor
    // whose user cancelled the question about unsaved changes); the windows opened before
    // it stay open too. 全部关闭 spares the home desk and the shortcut desktop.
    bool CloseChildWindows(bool spareDesktop = false);
    // 重新登陆: closes the child windows (stops when one stays open), then logs in again
    // with the configuration folder of the first login.
    void Relogin();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildLayout();
    void BuildActions();
    void BuildMenus();
    void FillNavigation();
    void SyncWindowMenu();
    // 横向并排 (Qt::Vertical: rows) and 竖向并排 (Qt::Horizontal: columns).
    void TileChildWindows(Qt::Orientation stacking);
    void UpdateMergedMenus();
    void UpdateCaption();
    TDBConfiger Configuration() const;
    // Shows or hides the title strip, navigation panel or status bar (窗口 menu).
    void ShowPart(QWidget* part, bool visible);
    QAction* AddAction(const char* name, const QString& category, const QString& caption,
                       const std::function<void()>& handler);
    void OpenBesideProgram(const QString& fileName);

    QWidget* m_titlePanel;
    QLabel* m_dateLine;
    QWidget* m_navPanel;
    TqmListboxNav* m_nav;
    QMdiArea* m_mdi;
    QList<QLabel*> m_panels;
    QMenu* m_windowMenu;
    QMenu* m_toolsMenu;
    QMenu* m_helpMenu;
    QList<QAction*> m_windowFixedItems;
    QString m_configFolder; // where the login keeps the last login name
    int m_navWidth = 0;     // the navigation panel's width when it was hidden
    // The menus of the active module window shown in the menu bar; they belong to that
    // window and go with it, so they are only watched.
    QList<QPointer<QAction>> m_mergedMenuActions;
};
