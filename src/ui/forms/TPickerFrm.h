#pragma once

#include "ui/forms/TaFrm.h"

#include <utility>

class QPushButton;
class TDataSet;
class TqmGridcx;

// The picker window written once: a criteria panel whose search fills the grid (or a grid
// filled when the window opens), the store's rows in a read-only grid, "确定" and "取消".
// "确定" and a double click hand the current row to the subclass, which reads its record(s)
// and gives them to the caller's callback; a non-zero answer closes the window with that
// result, 0 keeps it open. Without a callback "确定" is disabled.
class TPickerFrm : public TaFrm
{
    Q_OBJECT
public:
    TqmGridcx* Grid() const { return m_grid; }
    void Pick();

protected:
    struct Description
    {
        QString objectName; // "EmpPickFrm"
        QString caption;    // "在职查找"
        int layoutId;       // the grid's stored layout
    };
    explicit TPickerFrm(const Description& description, QWidget* parent = nullptr);

    // Builds the window over the store's rows. A criteria panel (FindPanel1) runs from edge
    // to edge above the grid, which then shows its stored layout; without one the grid
    // shows the rows' visible fields.
    void Build(QWidget* criteria, TDataSet& rows, bool canPick);
    // Reads the current row and returns the callback's answer.
    virtual int HandOver() = 0;

private:
    int m_layoutId;
    TDataSet* m_rows = nullptr;
    TqmGridcx* m_grid = nullptr;
    bool m_canPick = false;
};

// Shows a picker made from the arguments modally; true when it closed with OK.
template <typename Picker, typename... Args> bool PickModally(Args&&... args)
{
    Picker picker(std::forward<Args>(args)...);
    return picker.exec() == QDialog::Accepted;
}
