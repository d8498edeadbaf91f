/*
 * Builds the statistics window: an item list on the left, and a pie chart above a grid on the
 * right, both fed from the TEmployeeCount the window owns. BindSource gives the counter an
 * employee set and fills the item list. A click on an item, or CountItem, makes the counter group
 * by that label; the pie slices are then rebuilt from the result rows, and the grid footer and
 * layout are applied again. Export and print act on the chart view alone. FollowOwner detaches the
 * set and closes the window when its owner is destroyed.
 */
#include "personnel/forms/TStatisticianFrm.h"

#include "data/TDataSet.h"
#include "data/TMessageHandler.h"
#include "personnel/TEmployeeCount.h"
#include "personnel/TEmponSet.h"
#include "personnel/forms/TAgecountFrm.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TqmDBGrid.h"

#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The grid layout id, set on the grid at construction and loaded again after every count.
constexpr int kLayout = 14;
} // namespace

// m_count is created in the initializer list because the grid is bound to its data set further
// down.
TStatisticianFrm::TStatisticianFrm(QWidget* parent) : TBasicFrm(parent), m_count(std::make_unique<TEmployeeCount>())
{
    setObjectName(QStringLiteral("StatisticianFrm"));
    setWindowTitle(QStringLiteral("统计"));
    resize(614, 503);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // BuildToolBar appends its row through layout(), so it must run after the vertical layout is
    // installed; this puts the toolbar row above the splitter.
    BuildToolBar();

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("Splitter1"));
    split->setHandleWidth(5);
    auto* itemTabs = new QTabWidget(split);
    itemTabs->setObjectName(QStringLiteral("PageControl1"));
    m_items = new QListWidget;
    m_items->setObjectName(QStringLiteral("ListBox1"));
    m_items->setFrameShape(QFrame::NoFrame);
    itemTabs->addTab(m_items, QStringLiteral("统计项目"));
    // The item pane stays between 145 and 290 pixels wide.
    itemTabs->setMinimumWidth(145);
    itemTabs->setMaximumWidth(145 * 2);

    m_resultTabs = new QTabWidget(split);
    m_resultTabs->setObjectName(QStringLiteral("PageControl2"));
    auto* resultSplit = new QSplitter(Qt::Vertical);
    resultSplit->setObjectName(QStringLiteral("Splitter2"));
    resultSplit->setHandleWidth(3);
    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->setBackgroundBrush(Qt::white);
    // The series is added to the chart once here; ItemClick only clears and refills it.
    m_series = new QPieSeries(m_chart);
    m_chart->addSeries(m_series);
    m_chartView = new QChartView(m_chart, resultSplit);
    m_chartView->setObjectName(QStringLiteral("Chart1"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_grid = new TqmDBGrid(resultSplit);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->SetLayoutId(kLayout);
    // The grid shows the counter's own data set, so each CountBy changes what the grid shows.
    m_grid->SetDataSet(&m_count->DataSet());
    resultSplit->addWidget(m_chartView);
    resultSplit->addWidget(m_grid);
    // When the pane grows, only the chart stretches, and the grid keeps its height; the pane
    // starts at 300 and 193 pixels.
    resultSplit->setStretchFactor(0, 1);
    resultSplit->setSizes({300, 193});
    m_resultTabs->addTab(resultSplit, QStringLiteral("统计结果"));
    split->addWidget(itemTabs);
    split->addWidget(m_resultTabs);
    // Only the result side stretches, so the item pane keeps its width.
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Panel1"));
    bottom->setFixedHeight(50);
    layout->addWidget(bottom);

    ConnectGuarded(m_items, &QListWidget::itemClicked, this, [this] { ItemClick(); });
}

TStatisticianFrm::~TStatisticianFrm() = default;

void TStatisticianFrm::BuildToolBar()
{
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 4, 0);
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ToolBar1"));
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_bar->setFixedHeight(48);
    // Every action is named and given its enabled state; new, edit, delete and refresh are created
    // disabled.
    auto add = [this](const QString& text, const char* name, bool enabled) {
        QAction* a = m_bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        a->setEnabled(enabled);
        return a;
    };
    add(QStringLiteral(" 新建 "), "NewAction1", false);
    add(QStringLiteral("修改"), "EditAction1", false);
    add(QStringLiteral("删除"), "DeleteAction1", false);
    m_bar->addSeparator();
    add(QStringLiteral("刷新"), "RefreshAction1", false);
    m_bar->addSeparator();
    QAction* exportAction = add(QStringLiteral("导出"), "ExportAction1", true);
    QAction* print = add(QStringLiteral("打印"), "PrintAction1", true);
    QAction* settings = add(QStringLiteral("设置"), "SettingsAction1", true);
    m_bar->addSeparator();
    QAction* close = add(QStringLiteral("退出"), "CloseAction1", true);
    ConnectGuarded(exportAction, &QAction::triggered, this, [this] { ExportClick(); });
    ConnectGuarded(print, &QAction::triggered, this, [this] { PrintClick(); });
    ConnectGuarded(settings, &QAction::triggered, this, [] { EditAgeBrackets(); });
    connect(close, &QAction::triggered, this, &TaFrm::CloseWindow);
    top->addWidget(m_bar, 1);
    // A separate print button at the right end of the row does the same as the toolbar's print
    // action.
    auto* printButton = new QPushButton(QStringLiteral("打印"), this);
    printButton->setObjectName(QStringLiteral("btnPrint1"));
    ConnectGuarded(printButton, &QPushButton::clicked, this, [this] { PrintClick(); });
    top->addWidget(printButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    // The cast holds because the constructor installs a QVBoxLayout before calling BuildToolBar.
    static_cast<QVBoxLayout*>(layout())->addLayout(top);

    auto* view = new QMenu(QStringLiteral("视图(&V)"), this);
    QAction* toolbar = view->addAction(QStringLiteral("工具栏"));
    toolbar->setObjectName(QStringLiteral("ViewToolBar1"));
    toolbar->setCheckable(true);
    QAction* table = view->addAction(QStringLiteral("数据表"));
    table->setObjectName(QStringLiteral("ViewTable1"));
    table->setCheckable(true);
    // The check marks are read from the real visibility each time the menu opens, instead of being
    // updated on each toggle.
    connect(view, &QMenu::aboutToShow, this, [this, toolbar, table] {
        toolbar->setChecked(m_bar->isVisible());
        table->setChecked(m_grid->isVisible());
    });
    ConnectGuarded(toolbar, &QAction::triggered, this, [this] { m_bar->setVisible(!m_bar->isVisible()); });
    ConnectGuarded(table, &QAction::triggered, this, [this] { m_grid->setVisible(!m_grid->isVisible()); });
    m_viewMenu = view;
}

QList<QMenu*> TStatisticianFrm::WindowMenus() const
{
    return {m_viewMenu};
}

// The source is set before the list is refilled, so the ItemClick below passes its source check.
// An empty item list leaves the chart and grid as they were.
void TStatisticianFrm::BindSource(TEmponSet* source)
{
    m_count->SetSourceSet(source);
    QStringList labels;
    m_count->ListItems(labels);
    m_items->clear();
    m_items->addItems(labels);
    if (m_items->count() == 0)
        return;
    m_items->setCurrentRow(0);
    ItemClick();
}

void TStatisticianFrm::FollowOwner(QObject* owner)
{
    // The set is detached first, so nothing counts a freed set. A window hosted in an MDI
    // subwindow closes that subwindow; otherwise it closes itself.
    connect(owner, &QObject::destroyed, this, [this] {
        m_count->SetSourceSet(nullptr);
        if (QMdiSubWindow* sub = SubWindow())
            sub->close();
        else
            close();
    });
}

void TStatisticianFrm::CountItem(const QString& label)
{
    // Only an exact label match counts, and an unknown label does nothing.
    const QList<QListWidgetItem*> found = m_items->findItems(label, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    m_items->setCurrentItem(found.first());
    ItemClick();
}

void TStatisticianFrm::ItemClick()
{
    // With no selected item or no source, nothing is recounted and the old slices stay.
    if (!m_items->currentItem() || !m_count->SourceSet())
        return;
    const QString label = m_items->currentItem()->text();
    m_count->CountBy(label);
    m_series->clear();
    TDataSet& result = m_count->DataSet();
    // The column indexes are read after CountBy has filled the result.
    const int item = m_count->ItemField()->Index();
    const int count = m_count->CountField()->Index();
    for (int row = 0; row < result.RecordCount(); ++row) {
        // There is one slice for each result row, labelled with the item and sized by the count.
        // For example, rows (男, 12) and (女, 8) give two slices of 60% and 40%.
        QPieSlice* slice = m_series->append(result.Value(row, item).toString(), result.Value(row, count).toInt());
        slice->setLabelVisible(true);
        slice->setLabelArmLengthFactor(0.08);
    }
    // The sum footer and the saved layout are applied again each time, because the grid's rows
    // have been refilled.
    m_grid->AddSumFooter(QStringLiteral("Cnt"));
    m_grid->LoadLayout(kLayout);
    // The cursor goes back to the first group.
    result.First();
    m_chart->setTitle(label);
    // The label also becomes the default file name in ExportClick, through the chart title.
    m_resultTabs->setTabText(0, label);
}

bool TStatisticianFrm::PrintChart(QPrinter& printer)
{
    QPainter painter;
    // If the painter cannot start on the printer, false is returned before anything is painted.
    if (!painter.begin(&printer))
        return false;
    const QRect page = painter.viewport();
    QSize size = m_chartView->size();
    // The view's screen size is scaled to fit the page and keep its shape, then placed at the top
    // left. For example, a 600×400 view on a 4800×6800 page prints as 4800×3200.
    size.scale(page.size(), Qt::KeepAspectRatio);
    m_chartView->render(&painter, QRectF(QPointF(page.x(), page.y()), size));
    return painter.end();
}

bool TStatisticianFrm::SaveChartPicture(const QString& fileName)
{
    // grab() takes the view at its current screen size, and QPixmap::save picks the format from
    // the suffix.
    return m_chartView->grab().save(fileName);
}

void TStatisticianFrm::PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // An invalid printer and a failed paint give the same warning.
    if (!printer.isValid() || !PrintChart(printer))
        MessageHandler()->Inform(TMessageHandler::Kind::Warning, QStringLiteral("\r没有可用的打印机, 图表未能打印\t"));
}

void TStatisticianFrm::ExportClick()
{
    // The suggested name is the chart title plus ".png"; an empty name means the dialog was
    // cancelled, and nothing is saved.
    const QString fileName = ChooseSaveFile(this, QStringLiteral("图片文件(*.png *.jpg *.bmp)"), QStringLiteral("png"),
                                            m_chart->title() + QStringLiteral(".png"));
    if (fileName.isEmpty())
        return;
    if (!SaveChartPicture(fileName))
        MessageHandler()->Inform(TMessageHandler::Kind::Warning, QStringLiteral("\r图片未能保存到 %1\t").arg(fileName));
}
