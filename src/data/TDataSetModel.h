#pragma once

#include "data/TDataSetObserver.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>

class TDataSet;
class TField;

// Shows a data set in any view: its visible fields in field order as columns, their
// display labels as headers. Follows every change of the data set.
class TDataSetModel : public QAbstractTableModel, private TDataSetObserver
{
    Q_OBJECT
public:
    explicit TDataSetModel(TDataSet* dataSet, QObject* parent = nullptr);
    ~TDataSetModel() override;

    TDataSet* DataSet() const { return m_dataSet; }
    // The field shown in a column, and the column of a field (-1 when hidden).
    int FieldOfColumn(int column) const;
    int ColumnOfField(int field) const;
    // Recomputes the columns after fields were added or their visibility changed.
    void RefreshColumns();
    // Lets views edit the cells of fields that are neither read-only nor calculated (a lookup
    // field edits its key field). Edits go straight into the cached rows.
    void SetEditable(bool editable) { m_editable = editable; }
    // Turns a typed value into the one stored (an import's preview converts as it imports);
    // false refuses the edit, the cell keeping its value. Without one a value is coerced to the
    // field's kind.
    using ValueConverter = std::function<bool(const TField& field, const QVariant& typed, QVariant& stored)>;
    void SetValueConverter(ValueConverter converter) { m_converter = std::move(converter); }
    bool Editable() const { return m_editable; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // A cell was edited: the field written (the key field of a lookup) and its row.
    void CellEdited(int row, int field);
    // The data set's current row moved.
    void CurrentRowChanged(int row);

private:
    void DataSetAboutToReset() override;
    void DataSetReset() override;
    void RowAboutToBeInserted(int row) override;
    void RowInserted(int row) override;
    void RowAboutToBeRemoved(int row) override;
    void RowRemoved(int row) override;
    void RowChanged(int row) override;
    void CurrentChanged(int row) override;
    void DataSetDestroyed() override;

    TDataSet* m_dataSet;
    QList<int> m_columns; // field index of each column
    bool m_resetting = false;
    bool m_editable = false;
    ValueConverter m_converter;
};
