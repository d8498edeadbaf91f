#pragma once

#include <functional>

class QAction;
class QMenu;
class QString;
class QToolBar;
class QWidget;
class TqmGridBase;

// A tool bar action with the object name tests and stored settings find it by.
QAction* AddToolAction(QToolBar* bar, const QString& text, const char* name);

// The end of every grid window's tool bar: 导出 打印 设置, a separator and 退出.
struct TGridTools
{
    QAction* exportAction;
    QAction* print;
    QAction* settings;
    QAction* close;
};
TGridTools AddGridTools(QToolBar* bar);

// Gives a window's 导出 and 设置 tool buttons their drop-downs (export to Excel and HTML;
// column chooser and saving the grid's style) acting on the grid that is current when an item
// is chosen: the windows with a grid per tab share them.
void AttachGridMenus(QToolBar* bar, QAction* exportAction, QAction* settings, QWidget* owner,
                     std::function<TqmGridBase*()> currentGrid);
// The same drop-downs holding the grid's own actions; returns the 设置 menu (a window may add
// items of its own).
QMenu* AttachGridActions(QToolBar* bar, const TGridTools& tools, TqmGridBase* grid, QWidget* owner);
