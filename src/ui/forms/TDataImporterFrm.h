#pragma once

#include "exchange/TRowImport.h"
#include "exchange/TWorkbookReader.h"
#include "ui/forms/TaFrm.h"

#include <QList>
#include <memory>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;
class TDataSet;
class TWorkbookSheetModel;
class TqmDBGrid;

// "导入": a four-page wizard that reads one sheet of an Excel workbook (.xls or .xlsx), lets
// the user say which source column feeds which target field, shows the result as rows of
// the target in an editable preview and then saves them. It knows nothing of the target: a
// subclass gives the import it drives (RowImport: the target fields, the preview's rows,
// the conversion of values) and saves the rows (ImportRows).
//
// Pages: 准备 (the file and the template), 源数据 (the sheet), 指定对应关系 (the mapping),
// 结果预览 (the preview). "下一步(&N)" runs the step of its page and moves on only when the
// step succeeded; on the last page it reads "完成(&N)" and imports.
class TDataImporterFrm : public TaFrm
{
    Q_OBJECT
public:
    explicit TDataImporterFrm(QWidget* parent = nullptr);
    ~TDataImporterFrm() override;

    int PageIndex() const;
    QString SourceFile() const;
    void SetSourceFile(const QString& fileName);
    QString TemplateFile() const;
    void SetTemplateFile(const QString& fileName);
    // The sheet shown on page 2 (null before a workbook was read).
    const TWorkbookSheet* SourceSheet() const;
    // The source column chosen for a target field (empty: none).
    QString MappedColumn(const QString& fieldName) const;
    void SetMappedColumn(const QString& fieldName, const QString& column);

    void NextClick();
    void BackClick();
    // 取消, Esc and closing: while a step copies or saves rows they stop it (the step ends as
    // if it had failed, a save rolled back); otherwise the wizard closes.
    void reject() override;
    bool Busy() const { return m_busy; }
    bool CancelRequested() const { return m_cancelRequested; }

protected:
    // The import the wizard drives: its targets make the mapping, its rows the preview.
    virtual TRowImport& RowImport() const = 0;
    // Saves the preview's rows; accepts the wizard on success.
    virtual void ImportRows() = 0;

    QProgressBar* Progress() const { return m_progress; }
    TqmDBGrid* PreviewGrid() const { return m_preview; }
    // Shows the progress bar at step `position` of `count`, keeps the window painted and
    // answers 取消: a request to stop raises a silent TQmError::Abort.
    void StepProgress(int position, int count);

    // For the length of a block: the rows' bound views suspended; at its end they are shown
    // again and the progress bar hides, also when the block is left by an error.
    class TBusyRows
    {
    public:
        TBusyRows(TDataSet& rows, QProgressBar* bar);
        ~TBusyRows();
        TBusyRows(const TBusyRows&) = delete;
        TBusyRows& operator=(const TBusyRows&) = delete;

    private:
        TDataSet& m_rows;
        QProgressBar* m_bar;
    };

    // "批量修改选中行的该栏值" and "删除" of the preview grid.
    void BatchModify();
    void DeleteSelectedRows();

private:
    QWidget* BuildPreparePage();
    QWidget* BuildSourcePage();
    QWidget* BuildMappingPage();
    QWidget* BuildPreviewPage();
    void ShowPage(int index);
    void OpenWorkbook();
    TWorkbookReader ReadWorkbook(const QString& fileName);
    // The mapping: one row per target (label, and a choice of the source columns preset by
    // the import).
    void BuildMapping();
    // The preview afresh from the sheet through the mapping.
    void FillPreview();
    void LoadSheet(int index);
    void BrowseClick();
    void OpenTemplateClick();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTabWidget* m_pages;
    QLineEdit* m_file;
    QLineEdit* m_template;
    QComboBox* m_sheets;
    QTableView* m_source;
    TWorkbookSheetModel* m_sourceModel;
    QTableWidget* m_mapping;
    TqmDBGrid* m_preview;
    QProgressBar* m_progress;
    QPushButton* m_back;
    QPushButton* m_next;
    std::unique_ptr<TWorkbookReader> m_workbook;
    bool m_busy = false;            // a step is running
    bool m_cancelRequested = false; // 取消 was pressed while it ran
    int m_sheet = -1;
    QList<TImportTarget> m_targets;
};
