#pragma once

#include <functional>

class QAction;
class QToolBar;
class QWidget;
class TqmGridBase;

// Gives a window's 导出 and 设置 tool buttons their drop-downs (export to Excel and HTML;
// column chooser and saving the grid's style) acting on the grid that is current when an item
// is chosen: the windows with a grid per tab share them.
void AttachGridMenus(QToolBar* bar, QAction* exportAction, QAction* settings, QWidget* owner,
                     std::function<TqmGridBase*()> currentGrid);
