#include "reports/forms/TReportPreviewFrm.h"

#include "data/TMessages.h"
#include "reports/TReportExporter.h"
#include "reports/TReportRenderer.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/WindowLayout.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kGap = 18;   // pixels between pages and around them
constexpr int kShadow = 4; // the pages' shadow offset
const QColor kDesk(0x80, 0x80, 0x80);

TPrinterChooser& Chooser()
{
    static TPrinterChooser chooser;
    return chooser;
}

bool ShowPrintDialog(QPrinter& printer, int pageCount, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    dialog.setMinMax(1, pageCount);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage |
                      QAbstractPrintDialog::PrintShowPageSize);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

void SetPrinterChooser(TPrinterChooser chooser)
{
    Chooser() = std::move(chooser);
}

// The desk: every page below the other, centred, white on grey with a shadow. Only the
// pages in the exposed part are drawn.
class TPreviewCanvas : public QWidget
{
public:
    TPreviewCanvas(const TReportDocument& doc, QWidget* parent) : QWidget(parent), m_doc(doc)
    {
        setObjectName(QStringLiteral("PreviewPages1"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, kDesk);
        setPalette(p);
    }

    void SetScale(double pixelsPerMm)
    {
        m_scale = pixelsPerMm;
        m_tops.clear();
        int y = kGap;
        int width = 0;
        for (const TReportPage& page : m_doc.Pages) {
            m_tops.append(y);
            y += qRound(page.Size.height() * m_scale) + kGap;
            width = qMax(width, qRound(page.Size.width() * m_scale));
        }
        m_contentWidth = width + 2 * kGap;
        setMinimumSize(m_contentWidth, qMax(y, kGap * 2));
        resize(qMax(m_contentWidth, parentWidget() ? parentWidget()->width() : 0), minimumHeight());
        update();
    }

    QRect PageRect(int i) const
    {
        const QSizeF mm = m_doc.Pages[i].Size;
        const int w = qRound(mm.width() * m_scale);
        const int h = qRound(mm.height() * m_scale);
        return QRect((width() - w) / 2, m_tops.value(i), w, h);
    }

    int PageAt(int y) const
    {
        int page = 0;
        for (int i = 0; i < m_tops.size(); ++i)
            if (m_tops[i] - kGap / 2 <= y)
                page = i;
        return page;
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        for (int i = 0; i < m_doc.PageCount(); ++i) {
            const QRect page = PageRect(i);
            if (!event->rect().intersects(page.adjusted(0, 0, kShadow, kShadow)))
                continue;
            painter.fillRect(page.translated(kShadow, kShadow), QColor(0x40, 0x40, 0x40));
            painter.fillRect(page, Qt::white);
            painter.setPen(QColor(0x30, 0x30, 0x30));
            painter.drawRect(page.adjusted(0, 0, -1, -1));
            painter.save();
            painter.setClipRect(page);
            painter.translate(page.topLeft());
            TReportRenderer renderer(painter, m_scale);
            renderer.DrawPage(m_doc.Pages[i]);
            painter.restore();
        }
    }

private:
    const TReportDocument& m_doc;
    double m_scale = 1;
    QList<int> m_tops;
    int m_contentWidth = 0;
};

TReportPreviewFrm::TReportPreviewFrm(const TReportDocument& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("ReportPreviewFrm"));
    setWindowTitle(m_doc.Title.isEmpty() ? QStringLiteral("打印预览")
                                         : QStringLiteral("打印预览 - %1").arg(m_doc.Title));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(900, 700);

    auto* layout = NewPlainColumn(this);
    BuildToolBar();
    layout->addWidget(m_toolBar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_canvas = new TPreviewCanvas(m_doc, m_scroll);
    m_scroll->setWidget(m_canvas);
    m_scroll->setWidgetResizable(false);
    QPalette p = m_scroll->palette();
    p.setColor(QPalette::Window, kDesk);
    p.setColor(QPalette::Dark, kDesk);
    m_scroll->setPalette(p);
    m_scroll->viewport()->setPalette(p);
    m_scroll->viewport()->setAutoFillBackground(true);
    layout->addWidget(m_scroll, 1);

    auto* statusBar = new QStatusBar(this);
    statusBar->setSizeGripEnabled(false);
    m_status = new QLabel(statusBar);
    m_status->setObjectName(QStringLiteral("StatusLabel1"));
    statusBar->addWidget(m_status);
    layout->addWidget(statusBar);

    ConnectGuarded(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { PageScrolled(); });
    ApplyZoom();
    UpdateStatus();
}

TReportPreviewFrm::~TReportPreviewFrm() = default;

void TReportPreviewFrm::BuildToolBar()
{
    m_toolBar = NewToolBar(this, Qt::ToolButtonTextOnly);
    auto add = [this](const QString& text, const char* name, auto slot) {
        QAction* a = m_toolBar->addAction(text);
        a->setObjectName(QLatin1String(name));
        ConnectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    add(QStringLiteral("打印"), "PrintAction1", [this] { PrintPages(); })->setShortcut(QKeySequence::Print);
    add(QStringLiteral("PDF"), "ExportPdfAction1", [this] { ExportPdf(); });
    add(QStringLiteral("图片"), "ExportImageAction1", [this] { ExportImages(); });
    add(QStringLiteral("Excel"), "ExportExcelAction1", [this] { ExportXlsx(); });
    m_toolBar->addSeparator();

    m_zoomBox = new QComboBox(m_toolBar);
    m_zoomBox->setObjectName(QStringLiteral("ZoomBox1"));
    m_zoomBox->addItem(QStringLiteral("页宽"), -1);
    m_zoomBox->addItem(QStringLiteral("整页"), 0);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    m_toolBar->addWidget(m_zoomBox);
    ConnectGuarded(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        const int value = m_zoomBox->itemData(index).toInt();
        SetZoom(value < 0 ? ZoomMode::FitWidth : value == 0 ? ZoomMode::WholePage : ZoomMode::Percent, value);
    });
    m_toolBar->addSeparator();

    add(QStringLiteral("首页"), "FirstAction1", [this] { GoToPage(0); })->setShortcut(Qt::CTRL | Qt::Key_Home);
    add(QStringLiteral("上页"), "PriorAction1", [this] { GoToPage(m_current - 1); })->setShortcut(Qt::Key_PageUp);
    m_pageBox = new QSpinBox(m_toolBar);
    m_pageBox->setObjectName(QStringLiteral("PageNoEdit1"));
    m_pageBox->setRange(1, qMax(1, m_doc.PageCount()));
    m_pageBox->setKeyboardTracking(false);
    m_toolBar->addWidget(m_pageBox);
    ConnectGuarded(m_pageBox, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_navigating)
            GoToPage(value - 1);
    });
    add(QStringLiteral("下页"), "NextAction1", [this] { GoToPage(m_current + 1); })->setShortcut(Qt::Key_PageDown);
    add(QStringLiteral("末页"), "LastAction1", [this] {
        GoToPage(m_doc.PageCount() - 1);
    })->setShortcut(Qt::CTRL | Qt::Key_End);
    m_toolBar->addSeparator();
    add(QStringLiteral("关闭"), "CloseAction1", [this] { accept(); });
}

double TReportPreviewFrm::ScreenPixelsPerMm() const
{
    return logicalDpiX() / 25.4;
}

double TReportPreviewFrm::PixelsPerMm() const
{
    if (m_doc.Pages.isEmpty())
        return ScreenPixelsPerMm();
    QSizeF largest;
    for (const TReportPage& page : m_doc.Pages)
        largest = largest.expandedTo(page.Size);
    const QSize room = m_scroll->viewport()->size() - QSize(2 * kGap + kShadow, 2 * kGap + kShadow);
    switch (m_zoomMode) {
    case ZoomMode::FitWidth:
        return qMax(0.5, room.width() / largest.width());
    case ZoomMode::WholePage:
        return qMax(0.5, qMin(room.width() / largest.width(), room.height() / largest.height()));
    case ZoomMode::Percent:
        break;
    }
    return ScreenPixelsPerMm() * m_percent / 100.0;
}

void TReportPreviewFrm::SetZoom(ZoomMode mode, int percent)
{
    m_zoomMode = mode;
    m_percent = qBound(10, percent, 400);
    const int data = mode == ZoomMode::FitWidth ? -1 : mode == ZoomMode::WholePage ? 0 : m_percent;
    const int index = m_zoomBox->findData(data);
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    ApplyZoom();
}

void TReportPreviewFrm::ApplyZoom()
{
    const int page = m_current;
    m_canvas->SetScale(PixelsPerMm());
    if (!m_doc.Pages.isEmpty())
        GoToPage(page);
}

void TReportPreviewFrm::GoToPage(int page)
{
    if (m_doc.Pages.isEmpty())
        return;
    m_current = qBound(0, page, m_doc.PageCount() - 1);
    m_navigating = true;
    m_scroll->verticalScrollBar()->setValue(m_canvas->PageRect(m_current).top() - kGap);
    m_navigating = false;
    UpdateStatus();
}

void TReportPreviewFrm::PageScrolled()
{
    if (m_navigating || m_doc.Pages.isEmpty())
        return;
    // The page that fills the upper part of the view is the current one.
    const int y = m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 3;
    m_current = m_canvas->PageAt(y);
    UpdateStatus();
}

QString TReportPreviewFrm::StatusText() const
{
    return QStringLiteral("第 %1 页 共 %2 页").arg(m_doc.Pages.isEmpty() ? 0 : m_current + 1).arg(m_doc.PageCount());
}

void TReportPreviewFrm::UpdateStatus()
{
    m_status->setText(StatusText());
    m_navigating = true;
    m_pageBox->setValue(m_current + 1);
    m_navigating = false;
    const bool any = !m_doc.Pages.isEmpty();
    for (const char* name : {"FirstAction1", "PriorAction1"})
        if (auto* a = m_toolBar->findChild<QAction*>(QLatin1String(name)))
            a->setEnabled(any && m_current > 0);
    for (const char* name : {"NextAction1", "LastAction1"})
        if (auto* a = m_toolBar->findChild<QAction*>(QLatin1String(name)))
            a->setEnabled(any && m_current < m_doc.PageCount() - 1);
}

void TReportPreviewFrm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_zoomMode != ZoomMode::Percent)
        ApplyZoom();
    else
        m_canvas->SetScale(PixelsPerMm());
}

void TReportPreviewFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ApplyZoom();
}

bool TReportPreviewFrm::PrintPages()
{
    if (m_doc.Pages.isEmpty()) {
        ShowInfo(QStringLiteral("\r报表没有可以打印的页\t"));
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(m_doc.Title);
    printer.setPageLayout(TReportExporter::PageLayoutFor(m_doc.Pages.first().Size));
    printer.setFromTo(1, m_doc.PageCount());
    const TPrinterChooser& chooser = Chooser();
    if (!(chooser ? chooser(printer, m_doc.PageCount(), this) : ShowPrintDialog(printer, m_doc.PageCount(), this)))
        return false;

    int first = 0;
    int last = m_doc.PageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange) {
        first = qMax(1, printer.fromPage()) - 1;
        last = qMin(m_doc.PageCount(), qMax(printer.toPage(), printer.fromPage())) - 1;
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        first = last = m_current;
    }
    // A printer that collates copies itself gets the pages once.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QPainter painter;
    if (!painter.begin(&printer)) {
        ShowInfo(QStringLiteral("\r无法开始打印\t"));
        return false;
    }
    TReportRenderer renderer(painter, printer.logicalDpiX() / 25.4);
    bool firstSheet = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = first; i <= last; ++i) {
            if (!firstSheet) {
                printer.setPageLayout(TReportExporter::PageLayoutFor(m_doc.Pages[i].Size));
                printer.newPage();
            }
            firstSheet = false;
            renderer.DrawPage(m_doc.Pages[i]);
        }
    }
    return painter.end();
}

bool TReportPreviewFrm::ExportTo(const QString& filter, const QString& suffix, const TFileWriter& write)
{
    const QString path = ChooseSaveFile(this, filter, suffix, m_doc.Title);
    if (path.isEmpty())
        return false;
    QString error;
    if (!write(path, &error)) {
        ShowInfo(error);
        return false;
    }
    return true;
}

bool TReportPreviewFrm::ExportPdf()
{
    return ExportTo(
        QStringLiteral("PDF文件(*.pdf)"), QStringLiteral("pdf"),
        [this](const QString& path, QString* error) { return TReportExporter::ExportPdf(m_doc, path, error); });
}

bool TReportPreviewFrm::ExportImages()
{
    return ExportTo(QStringLiteral("PNG图片(*.png);;JPEG图片(*.jpg *.jpeg)"), QStringLiteral("png"),
                    [this](const QString& path, QString* error) {
                        const QString suffix = QFileInfo(path).suffix().toLower();
                        const char* format =
                            suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "JPG" : "PNG";
                        QStringList written;
                        return TReportExporter::ExportImages(m_doc, path, format, 150, &written, error);
                    });
}

bool TReportPreviewFrm::ExportXlsx()
{
    return ExportTo(
        QStringLiteral("Excel文件(*.xlsx)"), QStringLiteral("xlsx"),
        [this](const QString& path, QString* error) { return TReportExporter::ExportXlsx(m_doc, path, error); });
}
