#pragma once

#include "exchange/TWorkbookSheet.h"

#include <QAbstractTableModel>

// A read-only table over one sheet read into memory (the import wizard's source grid): the
// sheet's column names as titles, its row numbers as row titles.
class TWorkbookSheetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetSheet(const TWorkbookSheet* sheet);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A cell as text: dates as yyyy-MM-dd (with hh:mm:ss when they hold a time), whole
    // numbers without a point, other numbers with up to 15 significant digits, 是/否.
    static QString CellText(const QVariant& value);

private:
    const TWorkbookSheet* m_sheet = nullptr;
};
