/*
 * Builds and maintains the department tree. Rebuild loads every department and nests each under
 * its nearest ancestor found through TDepartmentSet::ParentCode. Each node keeps its code under
 * kCodeRole, and every lookup (FindNode, SelectedCode, SelectedDept) reads it from there. The
 * popup menu's actions first write to Departments() and then patch only the affected nodes without
 * rebuilding, so changes made elsewhere appear only on "刷新" or ReloadTree.
 */
#include "personnel/forms/TDeptTree.h"

#include "data/TMessages.h"
#include "data/TQmError.h"
#include "personnel/TDepartmentSet.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/InputBox.h"
#include "ui/forms/TAppIcons.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QAction>
#include <QHash>
#include <QStyle>

namespace {

// The department code is stored in column 0 under this role; the root stores an empty string.
constexpr int kCodeRole = Qt::UserRole;
// The right that CheckRight requires for adding a sibling, renaming and deleting.
constexpr int kDepartmentRight = 11;

QIcon RootIcon()
{
    return TAppIcons::Tile(QStringLiteral("部"), QColor(0x2e, 0x75, 0xb6));
}

// A closed folder, drawn open while the node is selected.
QIcon DepartmentIcon(const QStyle* style)
{
    QIcon icon;
    // Pixmaps at two sizes let QIcon pick the closer one for the size it draws.
    for (int size : {16, 32}) {
        icon.addPixmap(style->standardIcon(QStyle::SP_DirClosedIcon).pixmap(size), QIcon::Normal);
        icon.addPixmap(style->standardIcon(QStyle::SP_DirOpenIcon).pixmap(size), QIcon::Selected);
    }
    return icon;
}

QString NodeCaption(const QString& code, const QString& name)
{
    // For example, code "0102" with name "Sales" gives the caption "0102-Sales".
    return code + QLatin1Char('-') + name;
}

} // namespace

TDeptTree::TDeptTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("TreeView1"));
    resize(160, height());
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    // Captions never change in place; only RenameAction1Execute changes them, after it has stored
    // the new name.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setIconSize(QSize(16, 16));
    setUniformRowHeights(true);
    m_departmentIcon = DepartmentIcon(style());

    m_menu = new TqmPopupMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char* name, const QString& caption, void (TDeptTree::*handler)()) {
        // Each action calls its member handler on this tree through the member pointer.
        QAction* action = m_menu->AddMenuItem(caption, false, [this, handler] { (this->*handler)(); });
        action->setObjectName(QLatin1String(name));
    };
    item("RefreshAction1", QStringLiteral("刷新"), &TDeptTree::RefreshAction1Execute);
    m_menu->InsertSeparator();
    item("AddChildAction1", QStringLiteral("添加子类"), &TDeptTree::AddChildAction1Execute);
    item("AddSiblingAction1", QStringLiteral("添加同类"), &TDeptTree::AddSiblingAction1Execute);
    m_menu->InsertSeparator();
    item("RenameAction1", QStringLiteral("修改"), &TDeptTree::RenameAction1Execute);
    item("DeleteAction1", QStringLiteral("删除(包含子级)"), &TDeptTree::DeleteAction1Execute);

    setContextMenuPolicy(Qt::CustomContextMenu);
    ConnectGuarded(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // Right-clicking a node makes it current first, so the menu's action applies to it; on
        // empty space the selection stays as it was.
        if (QTreeWidgetItem* node = itemAt(pos))
            setCurrentItem(node);
        m_menu->popup(viewport()->mapToGlobal(pos));
    });
}

void TDeptTree::Rebuild()
{
    // clear deletes every item, so node pointers taken before a rebuild become invalid.
    clear();
    auto* root = new QTreeWidgetItem(this, {QStringLiteral("部门机构")});
    // The empty code lets FindNode("") return the root and gives AddChild an empty parent code for
    // top-level departments.
    root->setData(0, kCodeRole, QString());
    root->setIcon(0, RootIcon());

    TDepartmentSet& departments = Departments();
    departments.LoadAll();
    // Departments come in code order, so every department's parent is already in the tree.
    // A department whose parent is missing hangs under its nearest existing ancestor.
    QHash<QString, QTreeWidgetItem*> nodes;
    const TDataSet& data = departments.DataSet();
    const int codeField = departments.CodeFld()->Index();
    const int nameField = departments.NameFld()->Index();
    nodes.reserve(data.RecordCount());
    for (int row = 0; row < data.RecordCount(); ++row) {
        const QString code = data.Value(row, codeField).toString();
        QTreeWidgetItem* parent = root;
        // The loop tries each ancestor in turn: if C's parent P is absent but the grandparent G is
        // in the tree, P misses, G hits and C goes under G. If ParentCode reaches empty without a
        // hit, C stays under the root.
        for (QString ancestor = TDepartmentSet::ParentCode(code); !ancestor.isEmpty();
             ancestor = TDepartmentSet::ParentCode(ancestor)) {
            if (QTreeWidgetItem* node = nodes.value(ancestor)) {
                parent = node;
                break;
            }
        }
        // QHash::insert replaces an existing entry, so for a repeated code later descendants
        // attach to the last node with it.
        nodes.insert(code, AddTreeNode(parent, code, NodeCaption(code, data.Value(row, nameField).toString())));
    }
    // Only the root is expanded, so the first level of departments shows.
    root->setExpanded(true);
    setCurrentItem(root);
}

void TDeptTree::ReloadTree()
{
    // The code is read before Rebuild because clear destroys the selected item.
    const QString selected = SelectedCode();
    Rebuild();
    // An empty code means the root or nothing was selected, and Rebuild has already selected the
    // root; a department that has since gone makes SelectCode fail, which also leaves the root
    // selected.
    if (!selected.isEmpty())
        SelectCode(selected);
}

QTreeWidgetItem* TDeptTree::AddTreeNode(QTreeWidgetItem* parent, const QString& code, const QString& caption)
{
    auto* node = new QTreeWidgetItem(parent, {caption});
    node->setData(0, kCodeRole, code);
    node->setIcon(0, m_departmentIcon);
    return node;
}

QTreeWidgetItem* TDeptTree::FindNode(const QString& code) const
{
    // QTreeWidgetItemIterator needs a non-const tree. The walk is linear, in tree order starting
    // at the root, and returns the first match.
    for (QTreeWidgetItemIterator it(const_cast<TDeptTree*>(this)); *it; ++it) {
        if (CodeOf(*it) == code)
            return *it;
    }
    return nullptr;
}

bool TDeptTree::SelectCode(const QString& code)
{
    QTreeWidgetItem* node = FindNode(code);
    if (!node)
        return false;
    // Every ancestor is expanded so the node is visible before it is scrolled to.
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        up->setExpanded(true);
    setCurrentItem(node);
    scrollToItem(node);
    return true;
}

QTreeWidgetItem* TDeptTree::SelectedNode() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // SingleSelection mode allows at most one selected item.
    return selected.isEmpty() ? nullptr : selected.first();
}

QString TDeptTree::CodeOf(const QTreeWidgetItem* node)
{
    // A null node gives an empty code, the same as the root.
    return node ? node->data(0, kCodeRole).toString() : QString();
}

QString TDeptTree::SelectedCode() const
{
    return CodeOf(SelectedNode());
}

QString TDeptTree::SelectedPath() const
{
    const QTreeWidgetItem* node = SelectedNode();
    return node ? Departments().PathOf(CodeOf(node)) : QString();
}

RDept TDeptTree::SelectedDept() const
{
    RDept dept;
    if (const QTreeWidgetItem* node = SelectedNode()) {
        dept.Code = CodeOf(node);
        // The caption is the node's text, "code-name", or "部门机构" for the root.
        dept.Caption = node->text(0);
        dept.Path = SelectedPath();
    }
    return dept;
}

bool TDeptTree::AskName(const QString& caption, const QString& prompt, const QString& defaultName, QString& name)
{
    QString typed = defaultName;
    // The box starts with defaultName and accepts at most kNameSize characters.
    if (!AskLine(this, caption, prompt, TDepartmentSet::kNameSize, typed))
        return false;
    // The name is returned trimmed, so an accepted blank entry gives an empty name.
    name = typed.trimmed();
    return true;
}

void TDeptTree::ShowNewNode(QTreeWidgetItem* parent, const QString& code, const QString& name)
{
    QTreeWidgetItem* node = AddTreeNode(parent, code, NodeCaption(code, name));
    // The parent is expanded so the new last child can be made current and scrolled to.
    parent->setExpanded(true);
    setCurrentItem(node);
    scrollToItem(node);
}

void TDeptTree::RefreshAction1Execute()
{
    ReloadTree();
}

// Adding a child needs no right; the other editing items need right 11.
void TDeptTree::AddChildAction1Execute()
{
    // With nothing selected, the new department goes under the root as a top-level department.
    QTreeWidgetItem* parent = SelectedNode();
    if (!parent)
        parent = RootNode();
    QString name;
    if (!AskName(QStringLiteral("添加 %1 的子类").arg(parent->text(0)), QStringLiteral("子类名称"), QString(), name))
        return;
    // AddChild stores the department and returns its new code, which the new node carries.
    const QString code = Departments().AddChild(CodeOf(parent), name);
    ShowNewNode(parent, code, name);
}

void TDeptTree::AddSiblingAction1Execute()
{
    // The right is checked before the selection is examined, so it is required even when the
    // action then declines.
    CurrentOperator().CheckRight(kDepartmentRight);
    QTreeWidgetItem* node = SelectedNode();
    // The root has no parent node, so it can have no siblings.
    if (!node || !node->parent()) {
        ShowInfo(QStringLiteral("不能添加根类的同级别类,该类别只能添加子类"));
        return;
    }
    QString name;
    if (!AskName(QStringLiteral("添加 %1 的同级类").arg(node->text(0)), QStringLiteral("类别名称"), QString(), name))
        return;
    QTreeWidgetItem* parent = node->parent();
    // A sibling is a new child of the selected node's parent and is appended after the existing
    // children.
    const QString code = Departments().AddChild(CodeOf(parent), name);
    ShowNewNode(parent, code, name);
}

void TDeptTree::RenameAction1Execute()
{
    CurrentOperator().CheckRight(kDepartmentRight);
    QTreeWidgetItem* node = SelectedNode();
    if (!node || !node->parent()) {
        ShowInfo(QStringLiteral("不能操作，因为没有选中项目或者项目为根项."));
        return;
    }
    const QString code = CodeOf(node);
    QString name;
    // The prompt starts with the stored name and not with the caption, which also contains the
    // code.
    if (!AskName(QStringLiteral("修改"), QStringLiteral("类别名称"), Departments().NameOf(code), name))
        return;
    Departments().Rename(code, name);
    // Only the caption changes; the node keeps its code.
    node->setText(0, NodeCaption(code, name));
}

void TDeptTree::DeleteAction1Execute()
{
    CurrentOperator().CheckRight(kDepartmentRight);
    QTreeWidgetItem* node = SelectedNode();
    if (!node || !node->parent()) {
        ShowInfo(QStringLiteral("不能操作，因为没有选中项目或者项目为根项."));
        return;
    }
    if (!ConfirmDeleteNamed(node->text(0)))
        return;
    try {
        // A failure returns before the tree is touched, so the tree still matches the stored
        // departments.
        Departments().DeleteBranch(CodeOf(node));
    } catch (const TQmError& e) {
        // A branch with people in it, or the database's reason.
        ShowError(e);
        return;
    }
    // The next selection is chosen before deletion: the visible item just above, or else the
    // parent.
    QTreeWidgetItem* next = itemAbove(node);
    if (!next)
        next = node->parent();
    setCurrentItem(next);
    // Deleting the item removes it, with all its child nodes, from the tree.
    delete node;
}
