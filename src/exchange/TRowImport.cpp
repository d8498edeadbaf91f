/*
 * Carries a sheet's rows into a subclass's data set and saves them. PresetColumns and
 * WriteTemplate tie sheet columns to the targets' labels. FillRows converts each mapped cell
 * through ConvertValue and records the sheet row of each stored row it fills, which SheetRowOf and
 * RowName later read. CheckRows drops rows with every target empty and raises the subclass's
 * problems. SaveRows saves row by row inside one transaction, commits only when every row saved,
 * and sets the keys back to 0 when it did not.
 */
#include "exchange/TRowImport.h"

#include "data/TChangeLog.h"
#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "exchange/TDataExporter.h"
#include "exchange/TWorkbookSheetModel.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

// The letters of a sheet column: 0 -> A, 26 -> AA.
// How many formula cells without a result a refusal names; the rest are counted.
constexpr int kFormulaCellsNamed = 20;

// A zero, false or a date counts as filled; only a null value or text of nothing but blanks is
// empty.
bool IsEmptyCell(const QVariant& value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty());
}

// A date written as text: 2024-03-05, 2024/3/5, 2024.3.5, 20240305, 2024年3月5日, each with
// or without a time after it.
QDate DateFromText(const QString& text)
{
    // Formats are tried in this order and the first valid date wins. For example, "2024/3/5 08:00"
    // loses its time at the first space, fails yyyy-M-d and matches yyyy/M/d.
    static const QStringList formats = {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy/M/d"),
                                        QStringLiteral("yyyy.M.d"), QStringLiteral("yyyyMMdd"),
                                        QStringLiteral("yyyy年M月d日")};
    const QString date = text.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const QString& format : formats)
        if (const QDate d = QDate::fromString(date, format); d.isValid())
            return d;
    return QDate();
}

} // namespace

TRowImport::~TRowImport() = default;

TImportColumns TRowImport::PresetColumns(const TWorkbookSheet& sheet)
{
    TImportColumns columns;
    // Only an exact, case-sensitive match presets a column. A target without one is absent from
    // the hash and so maps to no column.
    for (const auto& [label, field] : Targets())
        if (sheet.Columns.contains(label))
            columns.insert(field, label);
    return columns;
}

void TRowImport::WriteTemplate(const QString& fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    TQmClientDataSet header;
    for (const auto& [label, field] : Targets())
        header.AddFieldDef(TFieldKind::WideString, field, 50, true, label);
    header.CreateDataSet();
    // The data set has no rows, so the workbook holds only the title row of the targets' labels.
    TDataExporter(header.DataSet()).Write(TExportFormat::Xlsx, fileName);
}

QVariant TRowImport::ConvertValue(const TField& field, const QVariant& value) const
{
    const bool number = value.typeId() == QMetaType::Double;
    switch (field.Kind()) {
    case TFieldKind::Date:
    case TFieldKind::DateTime: {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate();
        if (value.typeId() == QMetaType::QDateTime)
            return field.Kind() == TFieldKind::Date ? QVariant(value.toDateTime().date()) : value;
        // A numeric cell is never taken as a date written as text, even when its digits would fit
        // yyyyMMdd.
        if (const QDate d = DateFromText(value.toString()); !number && d.isValid())
            return d;
        throw TQmError(QStringLiteral("\"%1\"不是有效的日期").arg(TWorkbookSheetModel::CellText(value)));
    }
    case TFieldKind::Integer:
    case TFieldKind::Float: {
        bool ok = number;
        double v = value.toDouble();
        if (!number) {
            QString text = value.toString().trimmed();
            text.remove(QLatin1Char(','));
            v = text.toDouble(&ok);
        }
        if (!ok || !std::isfinite(v))
            throw TQmError(QStringLiteral("\"%1\"不是有效的数字").arg(TWorkbookSheetModel::CellText(value)));
        if (field.Kind() == TFieldKind::Integer) {
            // A fraction such as 12.5 is refused, as is a magnitude beyond 2147483647 such as 3e9,
            // so the cast below is exact.
            if (v != std::floor(v) || std::fabs(v) > 2147483647.0)
                throw TQmError(QStringLiteral("\"%1\"不是有效的整数").arg(TWorkbookSheetModel::CellText(value)));
            return int(v);
        }
        return v;
    }
    case TFieldKind::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return value.toBool();
        const QString text = TWorkbookSheetModel::CellText(value).trimmed();
        if (text == QLatin1String("是") || text == QLatin1String("1") ||
            text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text == QLatin1String("否") || text == QLatin1String("0") ||
            text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        throw TQmError(QStringLiteral("\"%1\"不是\"是\"或\"否\"").arg(text));
    }
    case TFieldKind::Blob:
        throw TQmError(QStringLiteral("图片不能从Excel导入"));
    default:
        // A number of more than 15 digits has lost its last digits in the workbook already
        // (an identity number typed as a number): taking it would store a wrong number.
        if (number && std::fabs(value.toDouble()) >= 1e15)
            throw TQmError(QStringLiteral("数字%1超过15位,末尾的数字已经丢失,请在Excel中把该列设为文本后重新输入")
                               .arg(QString::number(value.toDouble(), 'g', 15)));
        return TWorkbookSheetModel::CellText(value).trimmed();
    }
}

void TRowImport::FillRows(const TWorkbookSheet& sheet, const TImportColumns& columns,
                          const TCalcProgressEvent& progress)
{
    // Cleared before the rows reopen, so no mapping left by an earlier fill can name a wrong sheet
    // row.
    m_sheetRowOfStored.clear();
    OpenRows();
    TDataSet& rows = Rows();
    struct Source
    {
        TField* field;
        int column;
    };
    QList<Source> sources;
    for (const auto& [label, fieldName] : Targets()) {
        // A column name not in the sheet gives -1 and leaves that target out, and so does a field
        // the rows lack.
        const int column = int(sheet.Columns.indexOf(columns.value(fieldName)));
        if (TField* field = rows.FindField(fieldName); field && column >= 0)
            sources.append({field, column});
    }
    // A formula whose result was never saved reads as empty: a row of them would vanish and
    // a value would be missing without a word. Refuse the sheet, naming the cells.
    QStringList formulaCells;
    int formulaCount = 0;
    for (const TWorkbookSheet::TCell& cell : sheet.FormulasWithoutValue) {
        // Formula cells in columns no target reads are ignored. Of the rest, the first 20 are
        // named and all are counted, so 25 such cells name 20 and add the total of 25.
        if (std::none_of(sources.begin(), sources.end(), [&cell](const Source& s) { return s.column == cell.Column; }))
            continue;
        if (++formulaCount <= kFormulaCellsNamed)
            formulaCells << TWorkbookSheet::CellName(sheet.SheetColumns.value(cell.Column), cell.SheetRow);
    }
    if (formulaCount > 0) {
        if (formulaCount > kFormulaCellsNamed)
            formulaCells << QStringLiteral("等共 %1 个单元格").arg(formulaCount);
        // Thrown before any row is appended, so the rows stay as OpenRows left them.
        throw TQmError(
            QStringLiteral("工作表“%1”中以下单元格是公式, 但文件中没有保存它们的计算结果, 没有导入任何数据:\n%2\n"
                           "请在 Excel 中打开该文件, 让公式计算后保存, 再导入; 或把这些单元格改为数值。")
                .arg(sheet.Name, formulaCells.join(QStringLiteral(", "))));
    }
    const int count = int(sheet.Rows.size());
    for (int r = 0; r < count; ++r) {
        // Called before each row with (rows in the sheet, index), then once at the end with both
        // equal. A throw stops the fill and keeps the rows posted so far.
        if (progress)
            progress(count, r);
        const QVariantList& cells = sheet.Rows[r];
        // Missing cells of a short row read as invalid, hence empty. A row with every mapped cell
        // empty is not appended.
        if (std::all_of(sources.begin(), sources.end(),
                        [&cells](const Source& s) { return IsEmptyCell(cells.value(s.column)); }))
            continue;
        rows.Append();
        for (const Source& s : sources) {
            const QVariant value = cells.value(s.column);
            if (IsEmptyCell(value))
                continue;
            try {
                s.field->SetValue(ConvertValue(*s.field, value));
            } catch (const TQmError& e) {
                rows.Cancel();
                // Names the sheet's own row number and column letters, looked up by the row's and
                // the column's index.
                throw TQmError(QStringLiteral("工作表第%1行%2列(%3): %4")
                                   .arg(sheet.SheetRows.value(r))
                                   .arg(TWorkbookSheet::ColumnLetters(sheet.SheetColumns.value(s.column)),
                                        sheet.Columns.value(s.column), e.Message()));
            }
        }
        rows.Post();
        // Keyed by the stored row rather than the position, so SheetRowOf can find it from a row's
        // position as shown now.
        m_sheetRowOfStored.insert(rows.StoredRow(rows.RecNo()), sheet.SheetRows.value(r));
    }
    if (progress)
        progress(count, count);
    rows.First();
}

int TRowImport::SheetRowOf(int row) const
{
    return m_sheetRowOfStored.value(const_cast<TRowImport*>(this)->Rows().StoredRow(row));
}

QString TRowImport::RowName(int row) const
{
    const int sheetRow = SheetRowOf(row);
    return sheetRow > 0 ? QStringLiteral("第%1行").arg(sheetRow) : QStringLiteral("预览表中新增的第%1行").arg(row + 1);
}

void TRowImport::DropEmptyRows()
{
    TDataSet& rows = Rows();
    QList<int> shown;
    for (const auto& [label, fieldName] : Targets())
        if (const TField* f = rows.FindField(fieldName))
            shown << f->Index();
    // Runs backwards so that deleting a row does not shift the rows still to be checked.
    for (int r = rows.RecordCount() - 1; r >= 0; --r) {
        // Only the target fields count, so a row with only its key or another field set is still
        // dropped.
        if (std::all_of(shown.begin(), shown.end(), [&](int f) { return IsEmptyCell(rows.Value(r, f)); })) {
            rows.SetRecNo(r);
            rows.Delete();
        }
    }
}

void TRowImport::CheckRows()
{
    DropEmptyRows();
    if (const QStringList problems = RowProblems(); !problems.isEmpty())
        throw TQmError(problems.join(QLatin1Char('\n')));
}

void TRowImport::ResetKeys()
{
    TDataSet& rows = Rows();
    const TField* key = rows.FindField(KeyField());
    if (!key)
        return;
    // Every row gets key 0, including those saved before the failure, so a retry inserts all of
    // them anew.
    for (int r = 0; r < rows.RecordCount(); ++r)
        rows.SetValue(r, key->Index(), 0);
}

bool TRowImport::SaveRows(const TCalcProgressEvent& progress)
{
    TDataSet& rows = Rows();
    const int count = rows.RecordCount();
    bool saved = true;
    try {
        TTransaction transaction(AppDatabase());
        const TChangeLog::RowsInBulk bulk; // one entry for the whole import
        BeforeSaving(count);
        // The loop stops at the first row whose save is refused, and the later rows are not tried.
        for (int r = 0; r < count && saved; ++r) {
            if (progress)
                progress(count, r);
            rows.SetRecNo(r);
            saved = SaveRow();
        }
        if (saved) {
            TChangeLog::Operation(AppDatabase(), TChangeLog::Action::Import, QString(), QString(),
                                  QStringLiteral("导入 %1 行").arg(count));
            transaction.Commit();
        }
    } catch (...) {
        // Any exception, including a stop through progress or a refusal of BeforeSaving, resets
        // the keys before it leaves.
        ResetKeys();
        throw;
    }
    if (!saved)
        ResetKeys();
    return saved;
}
