#pragma once

#include "personnel/RDept.h"
#include "ui/forms/TaFrm.h"

#include <functional>

class QLineEdit;
class QPushButton;
class TDeptTree;
class TFormGrid;

// The department picker ("部门机构"), which is also the department maintenance window:
// the tree with its popup menu (also dropped by "功能 ▼"), "选定" and "关闭". With a
// callback, "选定" and a double click on a department without children hand the selected
// node to it; a non-zero answer closes the dialog with that result.
class TDeptPickFrm : public TaFrm
{
    Q_OBJECT
public:
    using PickCallback = std::function<int(const RDept&)>;

    explicit TDeptPickFrm(PickCallback onPick = {}, QWidget* parent = nullptr);

    TDeptTree* Tree() const { return m_tree; }

private:
    void Pick();

    PickCallback m_onPick;
    TDeptTree* m_tree;
    QPushButton* m_pick;
    QPushButton* m_close;
    QPushButton* m_menuButton;
};

// Shows the picker modally on the department with that code and returns its result
// (the callback's non-zero answer, or QDialog::Rejected when closed).
int PickDepartment(const QString& currentCode, TDeptPickFrm::PickCallback onPick = {}, QWidget* parent = nullptr);
// The picker on the department whose code `code` shows: a picked department puts its code
// into `code` and its path into `path`.
void PickDepartmentInto(QLineEdit* code, QLineEdit* path, QWidget* parent);
// Places the department's path box under its caption with a "..." button (buttonName, not
// taking Enter) that picks into it and into a hidden box of the code (codeName) in the
// grid's area, which it returns.
QLineEdit* AddDepartmentPicker(TFormGrid& grid, const QString& caption, QLineEdit* path, const char* buttonName,
                               const char* codeName, QWidget* parent);
