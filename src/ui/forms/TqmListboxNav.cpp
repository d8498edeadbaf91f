#include "ui/forms/TqmListboxNav.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmListboxNavItem.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <memory>

namespace {

// An entry with what it stands for: an open window or a window class.
class TNavEntry : public QListWidgetItem
{
public:
    explicit TNavEntry(QWidget* window) : m_window(window) { setText(window->windowTitle()); }
    TNavEntry(const QString& caption, std::unique_ptr<TqmListboxNavItem> item)
        : QListWidgetItem(caption), m_item(std::move(item))
    {
    }

    // Valid while the entry is listed: the entry goes when its window is destroyed.
    QWidget* Window() const { return m_window; }
    const TqmListboxNavItem* Item() const { return m_item.get(); }
    int ImageIndex() const { return m_item ? m_item->ImageIndex() : 0; }

private:
    QWidget* m_window = nullptr;
    std::unique_ptr<TqmListboxNavItem> m_item;
};

TNavEntry* Entry(const QListWidget* list, int row)
{
    return static_cast<TNavEntry*>(list->item(row));
}

void BringToFront(QWidget* window)
{
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    if (frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

TqmListboxNav::TqmListboxNav(QWidget* parent) : QListWidget(parent)
{
    setIconSize(QSize(m_itemHeight, m_itemHeight));
    ConnectGuarded(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { RunEntry(row(item)); });
}

void TqmListboxNav::SetImages(const QList<QIcon>& images)
{
    m_images = images;
    for (int r = 0; r < count(); ++r)
        item(r)->setIcon(m_images.value(Entry(this, r)->ImageIndex()));
}

void TqmListboxNav::SetItemHeight(int height)
{
    m_itemHeight = height;
    setIconSize(QSize(height, height));
    for (int r = 0; r < count(); ++r)
        item(r)->setSizeHint(QSize(0, height));
}

int TqmListboxNav::AddWindowEntry(QWidget* window)
{
    ConnectGuarded(window, &QWidget::windowTitleChanged, this, [this, window](const QString& title) {
        if (const int r = WindowRow(window); r >= 0)
            item(r)->setText(title);
    });
    ConnectGuarded(window, &QObject::destroyed, this, [this](QObject* gone) {
        for (int r = WindowRow(gone); r >= 0; r = WindowRow(gone))
            delete takeItem(r);
    });
    AddEntry(new TNavEntry(window));
    return count() - 1;
}

int TqmListboxNav::AddClassEntry(const QAction* action, int imageIndex, const QMetaObject* windowClass,
                                 std::function<void()> opener)
{
    // The mnemonic goes, with its brackets where it follows a Chinese caption: "在职库(&E)".
    static const QRegularExpression mnemonic(QStringLiteral("\\(&\\w\\)|&(?=.)"));
    const QString caption = action->text().remove(mnemonic);
    AddEntry(new TNavEntry(caption, std::make_unique<TqmListboxNavItem>(windowClass, imageIndex, std::move(opener))));
    return count() - 1;
}

void TqmListboxNav::AddEntry(QListWidgetItem* entry)
{
    entry->setIcon(m_images.value(static_cast<TNavEntry*>(entry)->ImageIndex()));
    entry->setSizeHint(QSize(0, m_itemHeight));
    addItem(entry);
}

int TqmListboxNav::WindowRow(const QObject* window) const
{
    for (int r = 0; r < count(); ++r)
        if (Entry(this, r)->Window() == window)
            return r;
    return -1;
}

int TqmListboxNav::EntryOf(const QWidget* window) const
{
    if (const int r = WindowRow(window); r >= 0)
        return r;
    for (int r = 0; r < count(); ++r) {
        const TqmListboxNavItem* item = Entry(this, r)->Item();
        if (item && item->WindowClass() && window->metaObject()->inherits(item->WindowClass()))
            return r;
    }
    return -1;
}

const TqmListboxNavItem* TqmListboxNav::NavItem(int row) const
{
    return Entry(this, row)->Item();
}

void TqmListboxNav::RunEntry(int row)
{
    if (row < 0 || row >= count())
        return;
    if (QWidget* window = Entry(this, row)->Window())
        BringToFront(window);
    else if (const TqmListboxNavItem* item = Entry(this, row)->Item())
        item->Open();
}
