#include "ui/forms/TqmEditGrid.h"

#include <QHeaderView>
#include <QKeyEvent>

TqmEditGrid::TqmEditGrid(QWidget* parent) : TqmGridcx(parent) {}

QModelIndex TqmEditGrid::NextEditableCell(const QModelIndex& from) const
{
    if (!from.isValid())
        return {};
    const QHeaderView* header = horizontalHeader();
    const int rows = model()->rowCount();
    const int columns = header->count();
    int row = from.row();
    int visual = header->visualIndex(from.column());
    while (true) {
        if (++visual >= columns) {
            visual = 0;
            if (++row >= rows)
                return {};
        }
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        const QModelIndex index = model()->index(row, column);
        if (index.flags() & Qt::ItemIsEditable)
            return index;
    }
}

QModelIndex TqmEditGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (cursorAction == MoveNext) {
        const QModelIndex next = NextEditableCell(currentIndex());
        if (next.isValid())
            return next;
        // The last editable cell (or a locked month): stay.
        if (currentIndex().isValid())
            return currentIndex();
    }
    return TqmGridcx::moveCursor(cursorAction, modifiers);
}

void TqmEditGrid::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState &&
        event->modifiers() == Qt::NoModifier) {
        const QModelIndex next = NextEditableCell(currentIndex());
        if (next.isValid())
            setCurrentIndex(next);
        event->accept();
        return;
    }
    TqmGridcx::keyPressEvent(event);
}

void TqmEditGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter ends an edit with the value committed and the model asked to submit.
    TqmGridcx::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        const QModelIndex next = NextEditableCell(currentIndex());
        if (next.isValid())
            setCurrentIndex(next);
    }
}
