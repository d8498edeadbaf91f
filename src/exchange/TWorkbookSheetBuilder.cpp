#include "exchange/TWorkbookSheetBuilder.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <cmath>

TWorkbookSheetBuilder::TWorkbookSheetBuilder(QString name) : m_name(std::move(name)) {}

void TWorkbookSheetBuilder::StartRow(int sheetRow)
{
    EndRow();
    m_currentRow = sheetRow;
    m_current.reserve(m_lastColumn + 1);
}

void TWorkbookSheetBuilder::SetCell(int column, const QVariant& value)
{
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return;
    if (column >= m_current.size())
        m_current.resize(column + 1);
    m_current[column] = value;
    m_currentHasValue = true;
    if (m_firstColumn < 0 || column < m_firstColumn)
        m_firstColumn = column;
    if (column > m_lastColumn)
        m_lastColumn = column;
}

void TWorkbookSheetBuilder::EndRow()
{
    if (m_currentHasValue) {
        m_rows.append(std::move(m_current));
        m_sheetRows.append(m_currentRow);
    }
    m_current = QVariantList();
    m_currentHasValue = false;
}

TWorkbookSheet TWorkbookSheetBuilder::Finish()
{
    EndRow();
    TWorkbookSheet sheet;
    sheet.Name = m_name;
    if (m_rows.isEmpty())
        return sheet;
    const int width = m_lastColumn - m_firstColumn + 1;
    for (QVariantList& row : m_rows) {
        if (m_firstColumn > 0)
            row.remove(0, qMin<qsizetype>(m_firstColumn, row.size()));
        row.resize(width);
    }
    QStringList header;
    header.reserve(width);
    for (const QVariant& value : m_rows.first())
        header.append(HeaderText(value));
    sheet.Columns = ColumnNames(header);
    sheet.Rows = m_rows.mid(1);
    sheet.SheetRows = m_sheetRows.mid(1);
    m_rows.clear();
    m_sheetRows.clear();
    return sheet;
}

QStringList TWorkbookSheetBuilder::ColumnNames(QStringList headerTexts)
{
    for (qsizetype i = 0; i < headerTexts.size(); ++i) {
        if (headerTexts[i].isEmpty())
            headerTexts[i] = QStringLiteral("F%1").arg(i + 1);
    }
    // Every name of the header is reserved, so a suffixed duplicate never takes the name of
    // a column further right.
    QSet<QString> taken(headerTexts.cbegin(), headerTexts.cend());
    QSet<QString> used;
    for (QString& name : headerTexts) {
        if (!used.contains(name)) {
            used.insert(name);
            continue;
        }
        for (int suffix = 1;; ++suffix) {
            const QString candidate = name + QString::number(suffix);
            if (!taken.contains(candidate)) {
                taken.insert(candidate);
                used.insert(candidate);
                name = candidate;
                break;
            }
        }
    }
    return headerTexts;
}

QString TWorkbookSheetBuilder::HeaderText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 15);
    }
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return value.toString().trimmed();
    }
}
