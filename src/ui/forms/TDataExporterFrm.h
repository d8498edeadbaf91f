#pragma once

#include "exchange/TDataExporter.h"
#include "ui/forms/TaFrm.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TDataSet;

// "导出...": a two-page wizard that writes chosen fields of a data set, every row, to a
// tab-separated text, the same text under an .xls name, an HTML table or CSV, all in GBK.
// Page 1 chooses the columns and their order, page 2 the format and the file.
class TDataExporterFrm : public TaFrm
{
    Q_OBJECT
public:
    // The data set is not owned; it stays open while the wizard runs.
    explicit TDataExporterFrm(const TDataSet& dataSet, QWidget* parent = nullptr);

    int PageIndex() const;
    // The chosen format's position in "输出格式"; -1 while none is chosen.
    int FormatIndex() const { return m_format; }
    // The fields of "已选项", in their order.
    QList<int> ChosenFields() const;

    static TExportFormat FormatAt(int index);

private:
    QWidget* BuildColumnsPage();
    QWidget* BuildOutputPage();
    void MoveSelected(QListWidget* from, QListWidget* to);
    void MoveChosen(int step);
    void UpdateButtons();
    void ShowPage(int index);
    void NextClick();
    void FormatClick(int index);
    void BrowseClick();
    // The checks and the export of "确定(&N)"; false keeps the wizard open.
    bool Finish();

    const TDataSet& m_dataSet;
    QStackedWidget* m_pages;
    QListWidget* m_available;
    QListWidget* m_chosen;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_up;
    QPushButton* m_down;
    QButtonGroup* m_formats;
    QComboBox* m_encoding;
    QLineEdit* m_fileName;
    QPushButton* m_back;
    QPushButton* m_next;
    int m_format = -1;
};
