#pragma once

#include <QObject>
#include <QPointer>

class TDataSet;

// An edit window's link to the list window that opened it. The editor saves, steps and
// deletes through the list's rows (so the list shows the change) only while that window
// still exists and holds the editor's record; once the list is closed, or searched again
// without the record, the editor works by key through its store's class-level operations.
// The list's rows are never touched after the list window is gone.
class TListLink
{
public:
    TListLink() = default;
    TListLink(QObject* listWindow, TDataSet& rows) : m_window(listWindow), m_rows(&rows) {}

    // True while the list window exists and, for a stored record (id > 0), holds the row of
    // that key, which then becomes the list's current row.
    bool Holds(int id) const;

private:
    QPointer<QObject> m_window;
    TDataSet* m_rows = nullptr;
};
