#pragma once

#include "reports/TReportDocument.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QSpinBox;
class QToolBar;
class TPreviewCanvas;

// Asks where and how to print: copies and page range go into the printer. False: cancelled.
// The program shows the platform's print dialog; tests install their own answer.
using TPrinterChooser = std::function<bool(QPrinter& printer, int pageCount, QWidget* parent)>;
// An empty chooser restores the print dialog.
void SetPrinterChooser(TPrinterChooser chooser);

// The preview of a laid-out report: the pages on a grey desk at a chosen zoom, page by page
// navigation, printing and export to PDF, page pictures and an .xlsx table.
class TReportPreviewFrm : public QDialog
{
    Q_OBJECT
public:
    enum class ZoomMode
    {
        FitWidth,
        WholePage,
        Percent
    };

    explicit TReportPreviewFrm(const TReportDocument& doc, QWidget* parent = nullptr);
    ~TReportPreviewFrm() override;

    const TReportDocument& Document() const { return m_doc; }
    int PageCount() const { return m_doc.PageCount(); }
    int CurrentPage() const { return m_current; } // 0-based
    void GoToPage(int page);
    // Percent is used with ZoomMode::Percent only.
    void SetZoom(ZoomMode mode, int percent = 100);
    // Device pixels per millimetre on the screen at the current zoom.
    double PixelsPerMm() const;
    QString StatusText() const;

    // The commands of the tool bar; each reports its own failures.
    bool PrintPages();
    bool ExportPdf();
    bool ExportImages();
    bool ExportXlsx();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Writes the file at the path given (a message on *error when it cannot).
    using TFileWriter = std::function<bool(const QString& path, QString* error)>;

    // Asks for a file name and writes the report there; a failure is shown. False when the
    // user gave up or the file could not be written.
    bool ExportTo(const QString& filter, const QString& suffix, const TFileWriter& write);
    void BuildToolBar();
    void ApplyZoom();
    void UpdateStatus();
    void PageScrolled();
    double ScreenPixelsPerMm() const;

    TReportDocument m_doc;
    QToolBar* m_toolBar = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_status = nullptr;
    QScrollArea* m_scroll = nullptr;
    TPreviewCanvas* m_canvas = nullptr;
    ZoomMode m_zoomMode = ZoomMode::FitWidth;
    int m_percent = 100;
    int m_current = 0;
    bool m_navigating = false;
};
