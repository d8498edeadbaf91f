/*
 * Editable grid over one account set's TgzAccountableSet. ShowMonth opens a month, each cell edit
 * recalculates its row and marks the grid modified, and Reload opens the same month again.
 */
#include "payroll/forms/TgzSheetGrid.h"

#include "data/TDataSet.h"
#include "payroll/TgzAccountableSet.h"
#include "ui/forms/ConnectGuarded.h"

TgzSheetGrid::TgzSheetGrid(const RgzAccount& account, QWidget* parent)
    : TqmEditGrid(parent), m_account(account), m_sheet(std::make_unique<TgzAccountableSet>(account))
{
    setObjectName(QStringLiteral("SheetGrid%1").arg(account.Id));
    SetLayoutId(20000 + account.Id);
    SetDataSet(&m_sheet->DataSet());
    TDataSet& ds = m_sheet->DataSet();
    for (int f = 0; f < ds.FieldCount(); ++f) {
        const TField* field = ds.Field(f);
        const bool number = field->Kind() == TFieldKind::Float || field->Kind() == TFieldKind::Integer;
        // Id, YearX and MonthX are numbers but not amounts, so they get no sum.
        if (number && field->Visible() && !QStringList{"Id", "YearX", "MonthX"}.contains(field->FieldName()))
            AddSumFooter(field->FieldName());
    }
    // The row is recomputed before Recalculated is emitted, so listeners see the new values.
    ConnectGuarded(this, &TqmGridcx::CellEdited, this, [this](int row) {
        m_sheet->RecalcRow(row);
        SetModified(true);
        emit Recalculated();
    });
    Guarded([this] { LoadLayout(); });
}

TgzSheetGrid::~TgzSheetGrid() = default;

void TgzSheetGrid::SetModified(bool modified)
{
    // ModifiedChanged fires only on a real change.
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
    // The Id is read before ShowMonth replaces the rows. An empty sheet gives an invalid value, so
    // no row is located.
    const QVariant id = ds.IsEmpty() ? QVariant() : m_sheet->FieldByName(QStringLiteral("Id"))->Value();
    ShowMonth(m_year, m_month, m_locked);
    if (id.isValid())
        ds.Locate(QStringLiteral("Id"), id);
}
