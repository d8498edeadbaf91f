#pragma once

#include "personnel/RDept.h"

#include <QFrame>
#include <functional>

class QPushButton;
class TDeptTree;

// The drop-down under the department box of a search panel: the tree, "置空" on the left,
// "确定" and "取消" on the right. OnPick receives the chosen department (1 hides the frame),
// OnClear empties the criterion (true hides the frame). "取消" and moving the focus to
// another control of the window hide it too.
class TDeptTreeFra : public QFrame
{
    Q_OBJECT
public:
    explicit TDeptTreeFra(QWidget* parent = nullptr);

    std::function<int(const RDept&)> OnPick;
    std::function<bool()> OnClear;

    TDeptTree* Tree() const { return m_tree; }

protected:
    // Every time it drops down it shows the departments as stored now (another workstation
    // may have added or renamed some), keeping the selected one.
    void showEvent(QShowEvent* event) override;

private:
    void Pick();
    void FocusChanged(QWidget* now);

    TDeptTree* m_tree;
    QPushButton* m_clear;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
