#pragma once

#include "ui/forms/TqmGridcx.h"

// A list grid whose cells are typed into one after another: Enter and Tab, while editing a
// cell or not, go on to the next editable cell to the right, and from the last one to the
// first editable cell of the next row. Without editable cells they move as in any grid.
class TqmEditGrid : public TqmGridcx
{
    Q_OBJECT
public:
    explicit TqmEditGrid(QWidget* parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // The next editable cell after `from` in the order of the visible columns, wrapping to
    // the next row; invalid when there is none.
    QModelIndex NextEditableCell(const QModelIndex& from) const;
};
