#pragma once

#include "personnel/RDept.h"

#include <QIcon>
#include <QTreeWidget>

class TqmPopupMenu;

// The department tree: one root node "部门机构" (code empty) and one node per department,
// captioned "code-name" and carrying its code. Its popup menu maintains the departments:
// refresh, add child, add sibling, rename, delete a branch; adding a child needs no right,
// adding a sibling, renaming and deleting need right 11.
class TDeptTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TDeptTree(QWidget* parent = nullptr);

    // Clears the nodes, reloads Departments() and builds the tree from it; the root is
    // selected and expanded one level.
    void Rebuild();
    // Rebuild, keeping the selected department selected while it still exists.
    void ReloadTree();
    QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* parent, const QString& code, const QString& caption);

    QTreeWidgetItem* RootNode() const { return topLevelItem(0); }
    // The first node in tree order with that code (the root for the empty code).
    QTreeWidgetItem* FindNode(const QString& code) const;
    // Selects and shows the node with that code; false when there is none.
    bool SelectCode(const QString& code);
    QTreeWidgetItem* SelectedNode() const;
    QString SelectedCode() const;
    // Path of the selected department; empty when nothing (or the root) is selected.
    QString SelectedPath() const;
    // The selected node as a picker hands it on.
    RDept SelectedDept() const;
    static QString CodeOf(const QTreeWidgetItem* node);

    TqmPopupMenu* PopupMenu() const { return m_menu; }

private:
    void RefreshAction1Execute();
    void AddChildAction1Execute();
    void AddSiblingAction1Execute();
    void RenameAction1Execute();
    void DeleteAction1Execute();
    // Asks for a department name; false when cancelled.
    bool AskName(const QString& caption, const QString& prompt, const QString& defaultName, QString& name);
    // Adds the new department's node as the last child of the parent and selects it.
    void ShowNewNode(QTreeWidgetItem* parent, const QString& code, const QString& name);

    TqmPopupMenu* m_menu;
    QIcon m_departmentIcon;
};
