#pragma once

#include <functional>

struct QMetaObject;

// What a fixed entry of the navigation list stands for: a window class, opened (or brought
// to the front when one is open) by the opener the main window supplies, and its icon.
class TqmListboxNavItem
{
public:
    TqmListboxNavItem(const QMetaObject* windowClass, int imageIndex, std::function<void()> opener)
        : m_windowClass(windowClass), m_imageIndex(imageIndex), m_opener(std::move(opener))
    {
    }

    const QMetaObject* WindowClass() const { return m_windowClass; }
    int ImageIndex() const { return m_imageIndex; }
    void Open() const { m_opener(); }

private:
    const QMetaObject* m_windowClass;
    int m_imageIndex;
    std::function<void()> m_opener;
};
