#pragma once

#include "data/TGridLayout.h"
#include "ui/forms/TExportActions.h"

#include <QTableView>
#include <functional>

class QAction;
class TDataSet;
class TDataSetModel;
class TGridCellDelegate;
class TGridFooter;
class TqmPopupMenu;

// What the two grids share: a data set shown through TDataSetModel with its current row in
// step, columns that can be chosen, moved, sized and saved as a layout under an identifier,
// the popup menu with sort, column choice, layout saving and exports, sum footers and the
// batch update.
class TqmGridBase : public QTableView
{
    Q_OBJECT
public:
    explicit TqmGridBase(QWidget* parent = nullptr);
    ~TqmGridBase() override;

    void SetDataSet(TDataSet* dataSet);
    TDataSet* DataSet() const { return m_dataSet; }
    TDataSetModel* Model() const { return m_model; }

    // The layout identifier of the list; LoadLayout/SaveLayout use it by default.
    int LayoutId() const { return m_layoutId; }
    void SetLayoutId(int id) { m_layoutId = id; }

    // One column per visible field in field order (see ColumnsStartVisible), the leading
    // fields first.
    void BuildColumns();
    // The fields a list without a stored layout shows first, in this order (what an officer
    // scans); the others follow in field order, hidden when othersHidden (the column chooser
    // offers them), so that a wide record opens as a list that fits the screen and the page.
    void SetLeadingColumns(const QStringList& fields, bool othersHidden = false)
    {
        m_leading = fields;
        m_onlyLeading = othersHidden;
    }
    // The columns in their current order, hidden ones included.
    QList<TGridColumn> Columns() const;
    void SetColumns(const QList<TGridColumn>& columns);
    QString LayoutText() const;
    void ApplyLayout(const QString& text);
    // Reads the stored layout of the identifier and applies it; true when one was stored.
    bool LoadLayout(int id);
    bool LoadLayout() { return LoadLayout(m_layoutId); }
    bool SaveLayout(int id);

    TqmPopupMenu* PopupMenuQm() const { return m_popup; }
    QAction* ActionExport() const { return m_export; }
    QAction* ActionExport2Excel() const { return m_exportExcel; }
    QAction* ActionExport2Html() const { return m_exportHtml; }
    QAction* ActionColVisible() const { return m_columns; }
    QAction* ActionTableStyleSave() const { return m_saveLayout; }
    QAction* ActionSort() const { return m_sort; }

    // A sum of the field under its column, formatted ",0.00;-,0.00"; the footer shows once a
    // sum is added.
    void AddSumFooter(const QString& fieldName);
    QString FooterText(const QString& fieldName) const;
    // Which rows the footer sums take (every row when not set).
    void SetFooterRowFilter(std::function<bool(int row)> filter);

    // Lets the user edit cells in place (fields not read-only; see TDataSetModel). beforeEdit
    // runs before each edit starts, guarded: an error it raises (a missing right) refuses
    // the edit.
    void SetEditing(bool editing, std::function<void()> beforeEdit = {});
    bool Editing() const { return m_editing; }
    // The drop-down of a lookup field's cells: each choice a key and its text.
    void SetLookupChoices(const QString& fieldName, const QList<QPair<QVariant, QString>>& choices);

    // Called after each row of a batch update (nothing by default: no batch update then).
    std::function<void()> BatchProc;
    void BatchUpdateClick();

    // True when a data set is attached and open; otherwise says so.
    bool CheckDataSet();
    // The menu below the given widget (the list window's "功能▼" button).
    void PopupButtonClick(QWidget* sender);

    void SortClick();
    void PickColumnsClick();
    void SaveLayoutClick();
    void SaveToExcelClick();
    void SaveToHtmlClick();

    // Sets the data set's sort text; the grids' title clicks and the sort dialog end here.
    void ApplySortText(const QString& sortText);

    // The fields of the visible columns in the grid's order (what the exports write).
    QList<int> VisibleFieldsInOrder() const;

signals:
    void RowActivated();
    void SelectionChanged();
    // The data set was reset by something else than the grid's own sort (opened again, or
    // sorted or filtered elsewhere).
    void DataSetReopened();
    // A cell was edited in place (the field written, the key field of a lookup).
    void CellEdited(int row, int field);

protected:
    // Whether freshly built columns are visible (the picker grid) or wait for the layout.
    virtual bool ColumnsStartVisible() const { return true; }
    // The success message of SaveLayoutClick: always, or only when a row was written.
    virtual bool AlwaysConfirmLayoutSave() const { return false; }
    // The menu of "导出" and its handler (the picker grid opens the export wizard).
    virtual void ExportClick() {}
    // The question after an export: with the record count (list grid) or without.
    virtual TExportQuestion ExportQuestion() const { return TExportQuestion::WithRecordCount; }
    // The sort changed through the dialog (the title markers follow).
    virtual void SortChanged() {}
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The headers' margins, then the footer's below the rows.
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void BuildMenu();
    void FollowDataSet(int row);
    int DefaultWidth(int field) const;
    void UpdateFooterGeometry();

    TDataSet* m_dataSet = nullptr;
    TDataSetModel* m_model = nullptr;
    TqmPopupMenu* m_popup;
    TGridFooter* m_footer;
    TGridCellDelegate* m_cells;
    bool m_editing = false;
    std::function<void()> m_beforeEdit;
    int m_layoutId = 0;
    QStringList m_leading;
    bool m_onlyLeading = false;
    bool m_sorting = false; // a reset caused by our own sort is no reopening
    QAction* m_export;
    QAction* m_exportExcel;
    QAction* m_exportHtml;
    QAction* m_columns;
    QAction* m_saveLayout;
    QAction* m_sort;
};
