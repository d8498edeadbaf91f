#include "ui/forms/TqmPopupMenu.h"

#include "ui/forms/ConnectGuarded.h"

namespace {

// The item before which something goes in at the position, or null at the end.
QAction* ItemAt(const QMenu* menu, int position)
{
    const QList<QAction*> items = menu->actions();
    return position >= 0 && position < items.size() ? items.at(position) : nullptr;
}

} // namespace

TqmPopupMenu::TqmPopupMenu(QWidget* parent) : QMenu(parent) {}

QAction* TqmPopupMenu::AddMenuItem(const QString& caption, bool atTop, std::function<void()> onClick)
{
    auto* item = new QAction(caption, this);
    ConnectGuarded(item, &QAction::triggered, this, std::move(onClick));
    insertAction(atTop ? ItemAt(this, 0) : nullptr, item);
    return item;
}

void TqmPopupMenu::AddActionItem(QAction* action, int position, QMenu* subMenu)
{
    QMenu* menu = subMenu ? subMenu : this;
    menu->insertAction(ItemAt(menu, position), action);
}

QAction* TqmPopupMenu::InsertSeparator(int position)
{
    QAction* before = ItemAt(this, position);
    return before ? insertSeparator(before) : addSeparator();
}

void TqmPopupMenu::ClearItems()
{
    const QList<QAction*> items = actions();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        QAction* item = *it;
        removeAction(item);
        if (auto* subMenu = item->menu<QMenu*>(); subMenu && subMenu->parent() == this)
            delete subMenu;
        else if (item->parent() == this)
            delete item;
    }
}
