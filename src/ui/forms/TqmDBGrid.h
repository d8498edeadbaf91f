#pragma once

#include "ui/forms/TqmGridBase.h"

// The grid of the pickers and statistics windows: every visible field shows until a stored
// layout says otherwise; titles sort by several columns (a click cycles a column through
// ascending, descending and unsorted; the clicked columns sort in the order they were
// clicked); the arrow keys move between visible columns and rows.
class TqmDBGrid : public TqmGridBase
{
    Q_OBJECT
public:
    explicit TqmDBGrid(QWidget* parent = nullptr);

    // The sort columns in order: field name and descending.
    const QList<QPair<QString, bool>>& SortColumns() const { return m_sortColumns; }
    // The title click of a column (by its field name).
    void TitleClick(const QString& fieldName);
    void FilterClick();

protected:
    bool AlwaysConfirmLayoutSave() const override { return true; }
    void ExportClick() override;
    TExportQuestion ExportQuestion() const override { return TExportQuestion::Plain; }
    void SortChanged() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QPair<QString, bool>> m_sortColumns;
};
