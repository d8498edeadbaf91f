#include "data/TDataSetModel.h"

#include "data/TDataSet.h"

TDataSetModel::TDataSetModel(TDataSet* dataSet, QObject* parent) : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    m_dataSet->AddObserver(this);
    RefreshColumns();
}

TDataSetModel::~TDataSetModel()
{
    if (m_dataSet)
        m_dataSet->RemoveObserver(this);
}

void TDataSetModel::RefreshColumns()
{
    beginResetModel();
    m_columns.clear();
    if (m_dataSet)
        for (int f = 0; f < m_dataSet->FieldCount(); ++f)
            if (m_dataSet->Field(f)->Visible())
                m_columns.append(f);
    endResetModel();
}

int TDataSetModel::FieldOfColumn(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column] : -1;
}

int TDataSetModel::ColumnOfField(int field) const
{
    return m_columns.indexOf(field);
}

int TDataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_dataSet || m_resetting ? 0 : m_dataSet->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_dataSet || index.column() >= m_columns.size())
        return {};
    const int field = m_columns[index.column()];
    const TField* f = m_dataSet->Field(field);
    switch (role) {
    case Qt::DisplayRole:
        return f->DisplayText(m_dataSet->Value(index.row(), field));
    case Qt::EditRole:
        return m_dataSet->Value(index.row(), field);
    case Qt::TextAlignmentRole:
        if (f->RightAligned())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_columns.size() || !m_dataSet)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_dataSet->Field(m_columns[section])->DisplayLabel();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!m_editable || !index.isValid() || !m_dataSet || index.column() >= m_columns.size())
        return flags;
    const TField* f = m_dataSet->Field(m_columns[index.column()]);
    if (!f->ReadOnly() && (!f->Calculated() || !f->LookupKeyField().isEmpty()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const TField* f = m_dataSet->Field(m_columns[index.column()]);
    const TField* target = f->LookupKeyField().isEmpty() ? f : m_dataSet->FieldByName(f->LookupKeyField());
    QVariant converted = value;
    if (m_converter && !m_converter(*target, value, converted))
        return false;
    const QVariant coerced = target->Coerce(converted);
    const QVariant before = m_dataSet->Value(index.row(), target->Index());
    if (before == coerced && before.isNull() == coerced.isNull())
        return true;
    m_dataSet->SetValue(index.row(), target->Index(), coerced);
    emit CellEdited(index.row(), target->Index());
    return true;
}

void TDataSetModel::DataSetAboutToReset()
{
    beginResetModel();
    m_resetting = true;
}

void TDataSetModel::DataSetReset()
{
    m_resetting = false;
    // Opening a statement may add or drop its extra columns.
    m_columns.clear();
    for (int f = 0; f < m_dataSet->FieldCount(); ++f)
        if (m_dataSet->Field(f)->Visible())
            m_columns.append(f);
    endResetModel();
}

void TDataSetModel::RowAboutToBeInserted(int row)
{
    beginInsertRows(QModelIndex(), row, row);
}

void TDataSetModel::RowInserted(int)
{
    endInsertRows();
}

void TDataSetModel::RowAboutToBeRemoved(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
}

void TDataSetModel::RowRemoved(int)
{
    endRemoveRows();
}

void TDataSetModel::RowChanged(int row)
{
    if (!m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

void TDataSetModel::CurrentChanged(int row)
{
    emit CurrentRowChanged(row);
}

void TDataSetModel::DataSetDestroyed()
{
    beginResetModel();
    m_dataSet = nullptr;
    m_columns.clear();
    endResetModel();
}
