#pragma once

#include "data/TQmClientDataSet.h"
#include "exchange/TWorkbookSheet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;
class TField;

// One importable field: the label the user knows it by (a row of the mapping, a column title
// of the template) and the name of the field it fills.
struct TImportTarget
{
    QString Label;
    QString Field;
};

// The source column chosen for each target: field name -> the sheet's column name. A field
// without a column (or with an empty one) is left empty.
using TImportColumns = QHash<QString, QString>;

// An import of a workbook sheet's rows into a data set whose rows are saved one by one: the
// work of the import wizard, without its windows. A subclass names the target fields, gives
// the rows, empties them and saves one of them; this class does the rest, in the wizard's
// order:
// - FillRows: the rows afresh from a sheet through a column mapping, each value converted by
//   its field's kind (ConvertValue); a row whose mapped cells are all empty is left out.
// - CheckRows: rows whose importable fields are all empty are dropped, the rest refused with
//   the reasons before anything is written.
// - ConfirmRows: asks the user about rows that may not be meant so.
// - SaveRows: every row in one outer transaction, each row's own save nested inside it, so
//   that any failure leaves nothing of the import. After a rolled-back import the rows' keys
//   are 0 again, so that a retry inserts them anew and never overwrites rows of other people.
// The progress functions (count, position) are called before each row and may raise
// TQmError to stop the step.
class TRowImport
{
public:
    virtual ~TRowImport();

    // The importable fields, in the mapping's order.
    virtual QList<TImportTarget> Targets() = 0;
    // The rows: the preview the user may still change, then what SaveRows saves.
    virtual TDataSet& Rows() = 0;

    // The column each target takes until someone chooses: the sheet's column named exactly
    // like its label.
    TImportColumns PresetColumns(const TWorkbookSheet& sheet);
    // Writes the template: an .xlsx whose header row holds the targets' labels (the folder is
    // made when missing).
    void WriteTemplate(const QString& fileName);

    // Empties the rows and fills them from the sheet. A value a field cannot take stops with a
    // TQmError naming the sheet's row and column; the rows before it stay. A mapped formula
    // cell whose result the file does not hold refuses the sheet, naming the cells, before
    // any row is filled.
    void FillRows(const TWorkbookSheet& sheet, const TImportColumns& columns, const TCalcProgressEvent& progress = {});
    // The source value as the target field takes it; raises TQmError with the reason.
    virtual QVariant ConvertValue(const TField& field, const QVariant& value) const;

    // Drops the rows whose importable fields are all empty, then raises TQmError with the
    // reasons the others cannot be imported, each naming its rows (nothing is written).
    void CheckRows();
    // Asks about rows that can be imported but may not be meant so; false stops the import
    // before anything is written.
    virtual bool ConfirmRows() { return true; }
    // Saves every row, all or none. False when a row's save refused it (after telling the
    // user why); an error raised while saving (a refusal of BeforeSaving, a stop asked for
    // through the progress) rolls the import back and is raised again.
    bool SaveRows(const TCalcProgressEvent& progress = {});

    // The sheet's row number of a row of Rows() (as shown now), for messages; 0 for a row the
    // user added in the preview.
    int SheetRowOf(int row) const;
    // "第5行" for a row that came from the sheet, "预览表中新增的第7行" for one added later.
    QString RowName(int row) const;

protected:
    // Opens the rows empty for FillRows (and reads afresh what ConvertValue looks up).
    virtual void OpenRows() = 0;
    // The reasons the rows cannot be imported, each naming its rows (none: they can).
    virtual QStringList RowProblems() { return {}; }
    // Called in the import's transaction before the first row is saved (keys reserved for the
    // rows, say).
    virtual void BeforeSaving(int rows) { Q_UNUSED(rows); }
    // Saves the current row; false after the save told the user why not.
    virtual bool SaveRow() = 0;
    // The key a save gives a new row.
    virtual QString KeyField() const { return QStringLiteral("Id"); }

private:
    void DropEmptyRows();
    // The sheet's row of each stored row that FillRows filled.
    QHash<int, int> m_sheetRowOfStored;
    void ResetKeys();
};
