#pragma once

#include <QString>
#include <QWidget>

// Finding and pressing the widgets of a window by objectName, as window tests act on them.

// The child of that objectName and class; null, with a warning naming it and the window, when there is none.
template <typename T> T* FindChild(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(QLatin1String(name));
    if (!child)
        qWarning("no %s %s in %s", T::staticMetaObject.className(), name, qPrintable(window->objectName()));
    return child;
}
// Clicks the push button of that objectName with the mouse; a test failure when the window has none.
void ClickButton(QWidget* window, const char* name);
