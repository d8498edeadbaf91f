/*
 * Builds the drop-down frame that shows a department tree with "置空", "确定" and "取消" buttons, and
 * acts on the pick through the OnPick and OnClear callbacks that its owner sets. The frame hides
 * itself after an accepted pick, a successful clear, "取消", or the focus moving to another control
 * of the same window. It rebuilds the tree at construction and reloads it on every show.
 */
#include "personnel/forms/TDeptTreeFra.h"

#include "data/TMessages.h"
#include "personnel/forms/TDeptTree.h"
#include "ui/forms/ConnectGuarded.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDeptTreeFra::TDeptTreeFra(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("DeptTreeFra"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    resize(362, 293);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    m_tree = new TDeptTree(this);
    // The tree takes 257 of the frame's 293 pixels of height, and the button row gets the rest.
    m_tree->setFixedHeight(257);
    m_tree->setFrameShape(QFrame::NoFrame);
    layout->addWidget(m_tree);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(4, 4, 4, 4);
    m_clear = new QPushButton(QStringLiteral("置空"), bottom);
    m_clear->setObjectName(QStringLiteral("btnClear1"));
    m_ok = new QPushButton(QStringLiteral("确定"), bottom);
    m_ok->setObjectName(QStringLiteral("btnOk1"));
    m_cancel = new QPushButton(QStringLiteral("取消"), bottom);
    m_cancel->setObjectName(QStringLiteral("btnCancel1"));
    buttons->addWidget(m_clear);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addWidget(bottom);

    ConnectGuarded(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) {
        // As in the picker, only a double click on the selected leaf picks.
        if (m_tree->SelectedNode() == node && node->childCount() == 0)
            Pick();
    });
    ConnectGuarded(m_ok, &QPushButton::clicked, this, [this] {
        if (m_tree->SelectedNode())
            Pick();
    });
    ConnectGuarded(m_clear, &QPushButton::clicked, this, [this] {
        // Without OnClear, or when it answers false, the frame stays open.
        if (OnClear && OnClear())
            hide();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
    // focusChanged is application-wide, so FocusChanged filters out widgets outside this frame's
    // window.
    ConnectGuarded(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });

    m_tree->Rebuild();
}

void TDeptTreeFra::showEvent(QShowEvent* event)
{
    // The reload runs before the base class handles the show, so the frame appears with fresh
    // nodes.
    Guarded([this] { m_tree->ReloadTree(); });
    QFrame::showEvent(event);
}

void TDeptTreeFra::Pick()
{
    // Only an answer of exactly 1 hides the frame; 0 or any other value keeps it dropped down.
    if (OnPick && OnPick(m_tree->SelectedDept()) == 1)
        hide();
}

void TDeptTreeFra::FocusChanged(QWidget* now)
{
    // Only a control of the same window takes the focus away: the tree's own popup menu and
    // input boxes are windows of their own.
    if (!isVisible() || !now || isAncestorOf(now) || now->window() != window())
        return;
    // For example, tabbing to another search box of the same window hides the frame, while opening
    // the tree's input box leaves it open.
    hide();
}
