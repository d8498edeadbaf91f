/*
 * Builds the department picker dialog around a TDeptTree and offers free functions that run it
 * modally and copy a pick into line edits. A pick flows from the tree's selection through
 * SelectedDept into the callback, and the callback's answer decides whether the dialog ends.
 * PickDepartment constructs the dialog, selects the current code and runs exec. PickDepartmentInto
 * supplies a callback that fills a code box and a path box. AddDepartmentPicker wires a grid
 * button to PickDepartmentInto through a hidden code box.
 */
#include "personnel/forms/TDeptPickFrm.h"

#include "personnel/TDepartmentSet.h"
#include "personnel/forms/TDeptTree.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TFormGrid.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDeptPickFrm::TDeptPickFrm(PickCallback onPick, QWidget* parent) : TaFrm(parent), m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("DeptPickFrm"));
    setWindowTitle(QStringLiteral("部门机构"));
    setFixedSize(466, 389);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new TDeptTree(panel);
    panelLayout->addWidget(m_tree);
    layout->addWidget(panel, 1);

    auto* buttons = new QHBoxLayout;
    m_menuButton = new QPushButton(QStringLiteral("功能 ▼"), this);
    m_menuButton->setObjectName(QStringLiteral("btnMenu1"));
    m_pick = new QPushButton(QStringLiteral("选定"), this);
    m_pick->setObjectName(QStringLiteral("btnPick1"));
    m_close = new QPushButton(QStringLiteral("关闭"), this);
    m_close->setObjectName(QStringLiteral("btnClose1"));
    for (QPushButton* b : {m_menuButton, m_pick, m_close}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
    }
    buttons->addWidget(m_menuButton);
    buttons->addStretch(1);
    buttons->addWidget(m_pick);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // Without a callback, "选定" stays disabled and the window is only used to maintain departments
    // through the menu.
    m_pick->setEnabled(bool(m_onPick));
    ConnectGuarded(m_pick, &QPushButton::clicked, this, [this] {
        if (m_tree->SelectedNode())
            Pick();
    });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_menuButton, &QPushButton::clicked, this, [this] {
        // popup takes a screen position, so the button's bottom-left corner is mapped to global
        // coordinates and the menu drops just below the button.
        m_tree->PopupMenu()->popup(m_menuButton->mapToGlobal(m_menuButton->rect().bottomLeft()));
    });
    ConnectGuarded(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        // Only a double click on the selected leaf picks; a department with children is left to
        // the tree's usual expand and collapse.
        if (m_tree->SelectedNode() == node && node->childCount() == 0)
            Pick();
    });

    // The tree is filled here, before PickDepartment calls SelectCode, so that lookup finds the
    // nodes.
    m_tree->Rebuild();
}

void TDeptPickFrm::Pick()
{
    if (!m_onPick)
        return;
    // A zero answer keeps the dialog open; any other value ends exec with that value, so a
    // callback should not answer 0 for a real pick.
    const int result = m_onPick(m_tree->SelectedDept());
    if (result != 0)
        done(result);
}

int PickDepartment(const QString& currentCode, TDeptPickFrm::PickCallback onPick, QWidget* parent)
{
    // The dialog lives on the stack, and exec blocks until Pick calls done or "关闭" rejects.
    TDeptPickFrm picker(std::move(onPick), parent);
    // An unknown code leaves the root selected, as Rebuild set it; an empty code also selects the
    // root, the first node whose code is empty.
    picker.Tree()->SelectCode(currentCode);
    return picker.exec();
}

void PickDepartmentInto(QLineEdit* code, QLineEdit* path, QWidget* parent)
{
    PickDepartment(
        code->text(),
        [code, path](const RDept& dept) {
            // The root carries an empty code, so picking "部门机构" answers 0 and the dialog stays
            // open.
            if (dept.Code.isEmpty())
                return 0;
            code->setText(dept.Code);
            // The path comes from the department set and not from the node's caption, which holds
            // only that node's "code-name".
            path->setText(Departments().PathOf(dept.Code));
            return int(QDialog::Accepted);
        },
        parent);
}

QLineEdit* AddDepartmentPicker(TFormGrid& grid, const QString& caption, QLineEdit* path, const char* buttonName,
                               const char* codeName, QWidget* parent)
{
    QPushButton* pick = grid.AddWithButton(caption, path, buttonName);
    pick->setAutoDefault(false);
    // The code box is the one a record binding uses; the visible path box only shows the
    // department, and it is filled along with the code.
    auto* code = new QLineEdit(grid.Area());
    code->setObjectName(QLatin1String(codeName));
    code->hide();
    // The lambda holds raw pointers to both boxes; parent is the connection's context object.
    ConnectGuarded(pick, &QPushButton::clicked, parent,
                   [code, path, parent] { PickDepartmentInto(code, path, parent); });
    return code;
}
