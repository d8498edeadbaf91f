#pragma once

#include "ui/forms/TNavHost.h"

#include <QList>
#include <QMdiArea>
#include <QPair>
#include <QStringList>

// The main window's part for window tests that host module windows without it: the area the windows open in,
// and the navigation entries and the last selected window recorded as the main window would show them.
class TRecordingNavHost : public TNavHost
{
public:
    QMdiArea area;
    QList<QPair<QWidget*, QString>> entries;
    QWidget* selected = nullptr;

    QMdiArea* ModuleArea() override { return &area; }
    void AddNavEntry(QWidget* w, const QString& caption) override;
    void RenameNavEntry(QWidget* w, const QString& caption) override;
    void RemoveNavEntry(QWidget* w) override;
    void SelectNavEntryFor(QWidget* w) override { selected = w; }
    // The entries' captions in their order.
    QStringList Captions() const;
};
