#include "payroll/forms/TgzSheetGrid.h"

#include "data/TDataSet.h"
#include "payroll/TgzAccountableSet.h"
#include "ui/forms/ConnectGuarded.h"

#include <QHeaderView>
#include <QKeyEvent>

TgzSheetGrid::TgzSheetGrid(const RgzAccount& account, QWidget* parent)
    : TqmGridcx(parent), m_account(account), m_sheet(std::make_unique<TgzAccountableSet>(account))
{
    setObjectName(QStringLiteral("SheetGrid%1").arg(account.Id));
    SetLayoutId(20000 + account.Id);
    SetDataSet(&m_sheet->DataSet());
    TDataSet& ds = m_sheet->DataSet();
    for (int f = 0; f < ds.FieldCount(); ++f) {
        const TField* field = ds.Field(f);
        const bool number = field->Kind() == TFieldKind::Float || field->Kind() == TFieldKind::Integer;
        if (number && field->Visible() && !QStringList{"Id", "YearX", "MonthX"}.contains(field->FieldName()))
            AddSumFooter(field->FieldName());
    }
    ConnectGuarded(this, &TqmGridcx::CellEdited, this, [this](int row) {
        m_sheet->RecalcRow(row);
        SetModified(true);
    });
    Guarded([this] { LoadLayout(); });
}

TgzSheetGrid::~TgzSheetGrid() = default;

void TgzSheetGrid::SetModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

void TgzSheetGrid::ShowMonth(int year, int month, bool locked)
{
    m_year = year;
    m_month = month;
    m_locked = locked;
    SetEditing(!locked);
    m_sheet->OpenMonth(year, month, locked);
    SetModified(false);
}

void TgzSheetGrid::Reload()
{
    TDataSet& ds = m_sheet->DataSet();
    const QVariant id = ds.IsEmpty() ? QVariant() : m_sheet->FieldByName(QStringLiteral("Id"))->Value();
    ShowMonth(m_year, m_month, m_locked);
    if (id.isValid())
        ds.Locate(QStringLiteral("Id"), id);
}

QModelIndex TgzSheetGrid::NextEditableCell(const QModelIndex& from) const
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

QModelIndex TgzSheetGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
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

void TgzSheetGrid::keyPressEvent(QKeyEvent* event)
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

void TgzSheetGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter ends an edit with the value committed and the model asked to submit.
    TqmGridcx::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        const QModelIndex next = NextEditableCell(currentIndex());
        if (next.isValid())
            setCurrentIndex(next);
    }
}
