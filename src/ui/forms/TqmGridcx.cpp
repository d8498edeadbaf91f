#include "ui/forms/TqmGridcx.h"

#include "data/TDataSetModel.h"

#include <QItemSelectionModel>

TqmGridcx::TqmGridcx(QWidget* parent) : TqmGridBase(parent)
{
    ActionExport()->setEnabled(false); // the list windows export through the two export actions
}

int TqmGridcx::SelectedCount() const { return selectionModel() ? int(selectionModel()->selectedRows().size()) : 0; }

int TqmGridcx::RowCount() const { return Model() ? Model()->rowCount() : 0; }
