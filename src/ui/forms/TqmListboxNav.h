#pragma once

#include <QIcon>
#include <QList>
#include <QListWidget>
#include <functional>

class QAction;
class TqmListboxNavItem;

// The main window's navigation list: fixed entries that open a kind of window, and one entry
// per open edit window that brings it to the front. A double click or Enter runs an entry.
// Icons come from the list's images: a fixed entry's image index, image 0 for windows.
class TqmListboxNav : public QListWidget
{
    Q_OBJECT
public:
    explicit TqmListboxNav(QWidget* parent = nullptr);

    void SetImages(const QList<QIcon>& images);
    void SetItemHeight(int height);

    // An entry with the window's title that follows the title and goes when the window is freed.
    int AddWindowEntry(QWidget* window);
    // An entry with the action's caption for a window class; running it calls the opener.
    int AddClassEntry(const QAction* action, int imageIndex, const QMetaObject* windowClass,
                      std::function<void()> opener);
    // The window's own entry, else the fixed entry of its class (or a base class), else -1.
    int EntryOf(const QWidget* window) const;
    // The fixed entry's item, or null for a window entry.
    const TqmListboxNavItem* NavItem(int row) const;
    // Brings the entry's window to the front, or runs the fixed entry's opener.
    void RunEntry(int row);

private:
    void AddEntry(QListWidgetItem* entry);
    int WindowRow(const QObject* window) const;

    QList<QIcon> m_images;
    int m_itemHeight = 32;
};
