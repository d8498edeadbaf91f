#pragma once

#include <QMenu>
#include <functional>

// The popup menu of the list windows, with helpers that build it from actions.
class TqmPopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit TqmPopupMenu(QWidget* parent = nullptr);

    // A new item owned by the menu that runs the handler; first when atTop, else last.
    QAction* AddMenuItem(const QString& caption, bool atTop, std::function<void()> onClick);
    // Puts the action at the position (-1: at the end) among the items of the menu, or of
    // the sub-menu when one is given. The item follows the action's caption and state.
    void AddActionItem(QAction* action, int position = -1, QMenu* subMenu = nullptr);
    // A separator at the position (-1: at the end).
    QAction* InsertSeparator(int position = -1);
    // Removes every item, last first, deleting the items and sub-menus the menu owns.
    void ClearItems();
};
