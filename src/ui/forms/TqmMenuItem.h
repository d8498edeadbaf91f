#pragma once

#include <QMenu>

// A menu item with sub-items (the "视图(&V)" menu of the list windows), built from actions.
class TqmMenuItem : public QMenu
{
    Q_OBJECT
public:
    explicit TqmMenuItem(const QString& caption, QWidget* parent = nullptr) : QMenu(caption, parent) {}

    void AddSeparator() { addSeparator(); }
    // A sub-item that follows the action's caption and state and runs it.
    void AddAction(QAction* action) { addAction(action); }
};
