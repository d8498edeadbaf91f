/*
 * Shows one in-memory sheet as a flat read-only table: the sheet's Rows and Columns give the cells
 * and titles, SheetRows the row titles, and every cell is shown as text through CellText. The
 * sheet is borrowed by pointer, and with no sheet set the table is empty.
 */
#include "exchange/TWorkbookSheetModel.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

void TWorkbookSheetModel::SetSheet(const TWorkbookSheet* sheet)
{
    // The reset brackets the pointer change so attached views drop their indexes first; the sheet
    // must stay alive for as long as it is set.
    beginResetModel();
    m_sheet = sheet;
    endResetModel();
}

int TWorkbookSheetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_sheet ? 0 : int(m_sheet->Rows.size());
}

int TWorkbookSheetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_sheet ? 0 : int(m_sheet->Columns.size());
}

QVariant TWorkbookSheetModel::data(const QModelIndex& index, int role) const
{
    if (!m_sheet || !index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    // value() gives a null QVariant for a column past the row's end, which shows as empty text.
    return CellText(m_sheet->Rows.at(index.row()).value(index.column()));
}

QVariant TWorkbookSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_sheet || role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Horizontal)
        return m_sheet->Columns.value(section);
    return m_sheet->SheetRows.value(section);
}

QString TWorkbookSheetModel::CellText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime t = value.toDateTime();
        // A date-time at exactly midnight shows as its date alone.
        return t.time() == QTime(0, 0) ? t.date().toString(QStringLiteral("yyyy-MM-dd"))
                                       : t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::Double: {
        const double v = value.toDouble();
        // Only finite whole numbers below 1e15 print as integers (42.0 → "42"); infinities, NaN
        // and fractions go through 'g' with 15 digits.
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
            return QString::number(qint64(v));
        return QString::number(v, 'g', 15);
    }
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    default:
        return value.toString();
    }
}
