#pragma once

#include "ui/forms/TBasicFrm.h"

class QAction;
class QSplitter;
class QToolBar;
class THintFra;
class TqmListView;

// "桌面": the operator's own shortcuts to the main window's actions, placed freely and kept
// in his operator row (Menus: "caption=left,top" a line), with the reminder strip below.
// The desktop saves under the login it was opened for, whoever logs in later.
class TDesktopFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TDesktopFrm(QWidget* parent = nullptr);
    ~TDesktopFrm() override;

    QList<QMenu*> WindowMenus() const override { return m_menus; }
    TqmListView* ListView() const { return m_view; }
    THintFra* HintStrip() const { return m_hints; }
    QAction* ToolAction(const QString& objectName) const;
    const QString& LoginId() const { return m_loginId; }

    // Shows the operator's shortcuts; with positions, each icon at its stored place.
    void LoadShortcuts(bool withPositions);
    // Stores the icons in view order with their places.
    void SaveShortcuts();
    // Runs the action of the single selected icon.
    void OpenSelected();
    // Saves, lets the operator pick his shortcuts, shows them again.
    void PickShortcuts();
    void DeleteSelected();
    void RefreshShortcuts();
    // Counts the reminders again; the strip shows only when it has lines.
    void Activate();

    // The main window's actions with a category (the ones a shortcut may stand for).
    static QList<QAction*> MainActions(const QWidget* anyWindow);
    // The stored shortcut lines of an operator and writing them.
    static QStringList ReadMenus(const QString& loginId);
    static void WriteMenus(const QString& loginId, const QStringList& lines);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateButtons();
    QAction* ActionOf(const QString& caption) const;

    QString m_loginId;
    QToolBar* m_toolBar;
    TqmListView* m_view;
    QSplitter* m_splitter;
    THintFra* m_hints;
    QList<QMenu*> m_menus;
};
