/*
 * Gathers one sheet's cells row by row as sparse lists while marking every column that receives a
 * value, then in Finish numbers the used columns densely and expands each stored row to a full
 * value list. Calls run StartRow, then SetCell or SetFormulaWithoutValue for that row, and Finish
 * once at the end; each StartRow first closes the row before it. Every limit that is passed throws
 * through RefuseSize, naming the sheet and, when given, the file.
 */
#include "exchange/TWorkbookSheetBuilder.h"

#include "data/TQmError.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QSet>
#include <cmath>

// m_usedColumns is sized to kMaxColumns at once, so UseColumn can index it directly by sheet
// column without growing it.
TWorkbookSheetBuilder::TWorkbookSheetBuilder(QString name, QString fileName)
    : m_name(std::move(name)), m_fileName(std::move(fileName)), m_usedColumns(size_t(kMaxColumns), false)
{
}

void TWorkbookSheetBuilder::RefuseSize(const QString& what) const
{
    throw TQmError(
        QStringLiteral("工作表“%1”%2, 超出导入所能处理的大小, 没有读取。请把数据分成几个较小的工作表或文件后再导入。%3")
            .arg(m_name, what,
                 m_fileName.isEmpty() ? QString()
                                      : QStringLiteral("\n文件: %1").arg(QDir::toNativeSeparators(m_fileName))));
}

void TWorkbookSheetBuilder::StartRow(int sheetRow)
{
    // Closing the previous row first stores it before m_current is overwritten; a row that got no
    // value is dropped there.
    EndRow();
    // Rows without a number, or numbered again and again, count as well as numbered ones.
    if (++m_rowsStarted > kMaxRows || sheetRow > kMaxRows)
        RefuseSize(QStringLiteral("超过 %1 行").arg(kMaxRows));
    m_current.SheetRow = sheetRow;
}

void TWorkbookSheetBuilder::UseColumn(int column)
{
    if (column < 0 || column >= kMaxColumns)
        RefuseSize(QStringLiteral("超过 %1 列").arg(kMaxColumns));
    m_usedColumns[size_t(column)] = true;
}

void TWorkbookSheetBuilder::SetCell(int column, const QVariant& value)
{
    // An empty text is treated like a null, so a cell holding "" neither marks its column used nor
    // counts toward kMaxCells.
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        return;
    UseColumn(column);
    // The count is raised before the append, so the cell that would be number kMaxCells + 1 throws
    // before it is stored.
    if (++m_cells > kMaxCells)
        RefuseSize(QStringLiteral("有超过 %1 个有内容的单元格").arg(kMaxCells));
    m_current.Cells.append({column, value});
}

void TWorkbookSheetBuilder::SetFormulaWithoutValue(int column)
{
    // Marking the column keeps it in the sheet even when no row has a value there, so the formula
    // cell still has a kept column to point at.
    UseColumn(column);
    // The row is the current row's sheet number; the column stays the sheet column until Finish
    // maps it.
    m_formulas.append({m_current.SheetRow, column});
}

void TWorkbookSheetBuilder::EndRow()
{
    if (!m_current.Cells.isEmpty())
        m_rows.append(std::move(m_current));
    // m_current goes back to an empty row numbered 0, so cells of the next row never mix with this
    // one.
    m_current = TSparseRow{0, {}};
}

TWorkbookSheet TWorkbookSheetBuilder::Finish()
{
    EndRow();
    TWorkbookSheet sheet;
    sheet.Name = m_name;
    // With no stored row there is no header, so the sheet comes back with only its name and no
    // columns or rows.
    if (m_rows.isEmpty())
        return sheet;
    // Sheet column -> kept column.
    std::vector<int> kept(size_t(kMaxColumns), -1);
    // Kept numbers are given in sheet order: used columns B and F (1 and 5) become kept columns 0
    // and 1.
    for (int c = 0; c < kMaxColumns; ++c) {
        if (m_usedColumns[size_t(c)]) {
            kept[size_t(c)] = int(sheet.SheetColumns.size());
            sheet.SheetColumns.append(c);
        }
    }
    const qsizetype width = sheet.SheetColumns.size();
    // The dense size counts the header row too: 200 columns × 25,001 stored rows = 5,000,200 is
    // refused, even when the sparse cells were far fewer.
    if (qint64(width) * qint64(m_rows.size()) > kMaxCells)
        RefuseSize(QStringLiteral("有 %1 行 %2 列").arg(m_rows.size()).arg(width));
    // Each dense row starts as width null QVariants, and each sparse cell is placed at its kept
    // index; kept is never -1 here because every stored cell passed UseColumn.
    auto dense = [&](const TSparseRow& row) {
        QVariantList values(width);
        for (const TSparseCell& cell : row.Cells)
            values[kept[size_t(cell.Column)]] = cell.Value;
        return values;
    };
    QStringList header;
    header.reserve(width);
    // The first stored row is the header whatever its sheet number, so blank rows above it are
    // already gone.
    for (const QVariant& value : dense(m_rows.first()))
        header.append(HeaderText(value));
    sheet.Columns = ColumnNames(header);
    sheet.Rows.reserve(m_rows.size() - 1);
    sheet.SheetRows.reserve(m_rows.size() - 1);
    for (qsizetype r = 1; r < m_rows.size(); ++r) {
        sheet.Rows.append(dense(m_rows[r]));
        sheet.SheetRows.append(m_rows[r].SheetRow);
        m_rows[r].Cells.clear(); // the sparse copy goes as the dense one grows
    }
    // The header's sheet row is taken before m_rows is cleared, for the formula filter below.
    const int headerRow = m_rows.first().SheetRow;
    m_rows.clear();
    // A formula in the header row (or above it) holds no value of a data row.
    for (const TWorkbookSheet::TCell& cell : std::as_const(m_formulas))
        if (cell.SheetRow > headerRow)
            sheet.FormulasWithoutValue.append({cell.SheetRow, kept[size_t(cell.Column)]});
    m_formulas.clear();
    return sheet;
}

// Example: ["姓名", "", "姓名", "姓名1"] gives "F2" for the empty one; taken is {姓名, F2, 姓名1}, so the
// second 姓名 skips 姓名1 and becomes 姓名2, and the last keeps 姓名1.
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

// A whole number below 1e15 prints without a point (2024.0 → "2024"); others use 15 significant
// digits (1.5 → "1.5"); texts are trimmed.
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
