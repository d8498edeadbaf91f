#include "ui/forms/TqmGridcx.h"

#include "data/TDataSetModel.h"
#include "ui/forms/ConnectGuarded.h"

#include "data/TDataSet.h"

#include <QHeaderView>
#include <QItemSelectionModel>

TqmGridcx::TqmGridcx(QWidget* parent) : TqmGridBase(parent)
{
    ActionExport()->setEnabled(false); // the list windows export through the two export actions
    // A click on a title sorts by that column, ascending, then descending on the next click.
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    ConnectGuarded(header, &QHeaderView::sectionClicked, this, [this, header](int logical) {
        if (!Model() || !DataSet() || !DataSet()->Active())
            return;
        const int field = Model()->FieldOfColumn(logical);
        if (field < 0 || DataSet()->Field(field)->Calculated())
            return;
        const bool descending = header->isSortIndicatorShown() && header->sortIndicatorSection() == logical &&
                                header->sortIndicatorOrder() == Qt::AscendingOrder;
        ApplySortText(DataSet()->Field(field)->FieldName() + (descending ? QStringLiteral(" DESC") : QString()));
        header->setSortIndicatorShown(true);
        header->setSortIndicator(logical, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
    ConnectGuarded(this, &TqmGridBase::DataSetReopened, this, [this, header] {
        if (DataSet() && DataSet()->SortText().isEmpty())
            header->setSortIndicatorShown(false);
    });
}

int TqmGridcx::SelectedCount() const
{
    return selectionModel() ? int(selectionModel()->selectedRows().size()) : 0;
}

int TqmGridcx::RowCount() const
{
    return Model() ? Model()->rowCount() : 0;
}
