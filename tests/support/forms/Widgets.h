#pragma once

#include <QString>
#include <QWidget>

// Finding and pressing the widgets of a window by objectName, as window tests act on them.

// The child of that objectName and class; null, with a warning naming it and the window, when there is none.
template <typename T> T* FindChild(QWidget* window, const QString& name)
{
    T* child = window->findChild<T*>(name);
    if (!child)
        qWarning("no %s %s in %s", T::staticMetaObject.className(), qPrintable(name), qPrintable(window->objectName()));
    return child;
}
template <typename T> T* FindChild(QWidget* window, const char* name)
{
    return FindChild<T>(window, QString::fromLatin1(name));
}
// Clicks the push button of that objectName with the mouse; a test failure when the window has none.
void ClickButton(QWidget* window, const char* name);
