#include "ui/forms/TDataImporterFrm.h"
#include "ui/forms/TScaledFont.h"

#include "data/TDataSet.h"
#include "data/TDataSetModel.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "exchange/TWorkbookSheetModel.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TqmDBGrid.h"
#include "ui/forms/TqmPopupMenu.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace {

constexpr int kColumnWidth = 80;

QPushButton* ImporterButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* Note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

TDataImporterFrm::TDataImporterFrm(QWidget* parent) : TaFrm(parent)
{
    setObjectName(QStringLiteral("DataImporterFrm"));
    setWindowTitle(QStringLiteral("导入"));
    resize(720, 520);
    QList<QPushButton*> buttons;
    QWidget* client = BuildDialogFrame({{QStringLiteral("上一步(&P)"), QStringLiteral("BackBtn1")},
                                        {QStringLiteral("下一步(&N)"), QStringLiteral("NextBtn1")},
                                        {QStringLiteral("取消"), QStringLiteral("CancelBtn1")},
                                        {QStringLiteral("帮助"), QStringLiteral("HelpBtn1")}},
                                       buttons);
    m_back = buttons[0];
    m_next = buttons[1];
    QPushButton* cancel = buttons[2];
    QPushButton* help = buttons[3];
    for (QPushButton* b : buttons)
        b->setAutoDefault(false);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(10, 10, 10, 4);
    m_pages = new QTabWidget(client);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(BuildPreparePage(), QStringLiteral("准备"));
    m_pages->addTab(BuildSourcePage(), QStringLiteral("源数据"));
    m_pages->addTab(BuildMappingPage(), QStringLiteral("指定对应关系"));
    m_pages->addTab(BuildPreviewPage(), QStringLiteral("结果预览"));
    layout->addWidget(m_pages, 1);
    m_progress = new QProgressBar(client);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setTextVisible(false);
    m_progress->hide();
    layout->addWidget(m_progress);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(help, &QPushButton::clicked, this, [this] { ShowHelp(); });
    ConnectGuarded(m_back, &QPushButton::clicked, this, &TDataImporterFrm::BackClick);
    ConnectGuarded(m_next, &QPushButton::clicked, this, &TDataImporterFrm::NextClick);
    ShowPage(0);
}

TDataImporterFrm::~TDataImporterFrm()
{
    // The source view outlives the workbook (children go after members): it must not read
    // a sheet that is gone while it is taken down.
    m_sourceModel->SetSheet(nullptr);
}

QWidget* TDataImporterFrm::BuildPreparePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setVerticalSpacing(10);
    auto* welcome = new QLabel(QStringLiteral("欢迎使用数据导入向导。"), page);
    welcome->setFont(ScaledFont(welcome->font(), 1.3, true));
    grid->addWidget(welcome, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("请选择将要导入的 Excel 文件"), page), 1, 0, 1, 2);
    m_file = new QLineEdit(page);
    m_file->setObjectName(QStringLiteral("edtFile1"));
    auto* browse = ImporterButton(QStringLiteral("..."), "btnBrowse1", page);
    browse->setFixedWidth(32);
    grid->addWidget(m_file, 2, 0);
    grid->addWidget(browse, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("您可以参照此 Excel 模版来制作源文件"), page), 3, 0, 1, 2);
    m_template = new QLineEdit(page);
    m_template->setObjectName(QStringLiteral("edtTemplate1"));
    m_template->setReadOnly(true);
    auto* open = ImporterButton(QStringLiteral("打开"), "btnOpenTemplate1", page);
    grid->addWidget(m_template, 4, 0);
    grid->addWidget(open, 4, 1);
    grid->setRowStretch(5, 1);
    ConnectGuarded(browse, &QPushButton::clicked, this, &TDataImporterFrm::BrowseClick);
    ConnectGuarded(open, &QPushButton::clicked, this, &TDataImporterFrm::OpenTemplateClick);
    return page;
}

QWidget* TDataImporterFrm::BuildSourcePage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("请选择一个表名："), page));
    m_sheets = new QComboBox(page);
    m_sheets->setObjectName(QStringLiteral("cbSheet1"));
    m_sheets->setMinimumWidth(160);
    top->addWidget(m_sheets);
    top->addStretch(1);
    layout->addLayout(top);
    m_source = new QTableView(page);
    m_source->setObjectName(QStringLiteral("grdSource1"));
    m_source->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sourceModel = new TWorkbookSheetModel(this);
    m_source->setModel(m_sourceModel);
    m_source->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    m_source->verticalHeader()->setDefaultSectionSize(22);
    layout->addWidget(m_source, 1);
    layout->addWidget(new QLabel(QStringLiteral("提示：以上是将要导入的数据，请检查是否有误。"), page));
    ConnectGuarded(m_sheets, &QComboBox::activated, this, [this](int index) { LoadSheet(index); });
    return page;
}

QWidget* TDataImporterFrm::BuildMappingPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet3"));
    auto* layout = new QHBoxLayout(page);
    m_mapping = new QTableWidget(0, 2, page);
    m_mapping->setObjectName(QStringLiteral("vleMapping1"));
    m_mapping->setHorizontalHeaderLabels({QStringLiteral("目标字段"), QStringLiteral("源字段")});
    m_mapping->setColumnWidth(0, 150);
    m_mapping->setColumnWidth(1, 165);
    m_mapping->verticalHeader()->hide();
    m_mapping->setSelectionMode(QAbstractItemView::NoSelection);
    m_mapping->setFixedWidth(150 + 165 + 24);
    layout->addWidget(m_mapping);
    auto* notes = new QVBoxLayout;
    for (const char* text : {"\"目标字段\"是指本系统中该资料的项目名称(中文)", "\"源字段\"是指源文件中各列的标题名称",
                             "请从源字段列表中选择相应的项目来匹配目标字段", "但是有些目标字段是必须的",
                             "若没有对应的源字段,则将该源字段设为空白即可"})
        notes->addWidget(Note(QString::fromUtf8(text), page));
    notes->addStretch(1);
    layout->addLayout(notes, 1);
    return page;
}

QWidget* TDataImporterFrm::BuildPreviewPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet4"));
    auto* layout = new QVBoxLayout(page);
    m_preview = new TqmDBGrid(page);
    m_preview->setObjectName(QStringLiteral("grdPreview1"));
    m_preview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_preview->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_preview->viewport()->installEventFilter(this);
    layout->addWidget(m_preview, 1);
    auto* batch = new QAction(QStringLiteral("批量修改选中行的该栏值"), this);
    batch->setObjectName(QStringLiteral("BatchModifyAction1"));
    auto* remove = new QAction(QStringLiteral("删除"), this);
    remove->setObjectName(QStringLiteral("DeleteRowsAction1"));
    QMenu* menu = m_preview->PopupMenuQm();
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, batch);
    menu->insertAction(first, remove);
    menu->insertSeparator(first);
    ConnectGuarded(batch, &QAction::triggered, this, &TDataImporterFrm::BatchModify);
    ConnectGuarded(remove, &QAction::triggered, this, &TDataImporterFrm::DeleteSelectedRows);

    auto* about = new QGroupBox(QStringLiteral("说明"), page);
    auto* lines = new QVBoxLayout(about);
    for (const char* text :
         {"以上表格数据处于预览状态，未正式导入数据库.", "您可以在该表格中将各项内容补充完整再导入.",
          "要批量修改时，请先把鼠标移到表格的最左列(硬列),当鼠标变成箭头时再上下拖拉或配合Ctrl及Shift键来选择要修改"
          "的行，然后右键单击要修改的某列，输入要修改的值即可.",
          "系统是不允许导入空行的,如果有空行可先将其选中再在表格上按右键菜单将其删除."})
        lines->addWidget(Note(QString::fromUtf8(text), about));
    layout->addWidget(about);
    return page;
}

int TDataImporterFrm::PageIndex() const
{
    return m_pages->currentIndex();
}

QString TDataImporterFrm::SourceFile() const
{
    return m_file->text().trimmed();
}

void TDataImporterFrm::SetSourceFile(const QString& fileName)
{
    m_file->setText(QDir::toNativeSeparators(fileName));
}

QString TDataImporterFrm::TemplateFile() const
{
    return QDir::fromNativeSeparators(m_template->text());
}

void TDataImporterFrm::SetTemplateFile(const QString& fileName)
{
    m_template->setText(QDir::toNativeSeparators(fileName));
}

const TWorkbookSheet* TDataImporterFrm::SourceSheet() const
{
    return m_workbook && m_sheet >= 0 && m_sheet < m_workbook->SheetCount() ? &m_workbook->Sheet(m_sheet) : nullptr;
}

QString TDataImporterFrm::MappedColumn(const QString& fieldName) const
{
    for (int r = 0; r < m_targets.size(); ++r)
        if (m_targets[r].Field.compare(fieldName, Qt::CaseInsensitive) == 0)
            if (auto* box = qobject_cast<QComboBox*>(m_mapping->cellWidget(r, 1)))
                return box->currentText();
    return QString();
}

void TDataImporterFrm::SetMappedColumn(const QString& fieldName, const QString& column)
{
    for (int r = 0; r < m_targets.size(); ++r)
        if (m_targets[r].Field.compare(fieldName, Qt::CaseInsensitive) == 0)
            if (auto* box = qobject_cast<QComboBox*>(m_mapping->cellWidget(r, 1)))
                box->setCurrentIndex(std::max(box->findText(column), 0));
}

void TDataImporterFrm::ShowPage(int index)
{
    m_pages->setCurrentIndex(index);
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->setTabVisible(i, i == index);
    m_back->setEnabled(index > 0);
    m_next->setText(index == m_pages->count() - 1 ? QStringLiteral("完成(&N)") : QStringLiteral("下一步(&N)"));
}

void TDataImporterFrm::NextClick()
{
    if (m_busy)
        return;
    // While the step runs only 取消 (and 帮助) answer; everything comes back however it ends.
    struct Running
    {
        TDataImporterFrm* w;
        explicit Running(TDataImporterFrm* wizard) : w(wizard)
        {
            w->m_busy = true;
            w->m_cancelRequested = false;
            w->m_pages->setEnabled(false);
            w->m_back->setEnabled(false);
            w->m_next->setEnabled(false);
        }
        ~Running()
        {
            w->m_busy = false;
            w->m_pages->setEnabled(true);
            w->m_back->setEnabled(w->PageIndex() > 0);
            w->m_next->setEnabled(true);
        }
    } running(this);
    const int page = PageIndex();
    switch (page) {
    case 0:
        OpenWorkbook();
        break;
    case 1:
        if (!SourceSheet())
            throw TQmError(QStringLiteral("请先选择一个表。"));
        BuildMapping();
        break;
    case 2:
        FillPreview();
        break;
    default:
        ImportRows();
        return;
    }
    ShowPage(page + 1);
}

void TDataImporterFrm::reject()
{
    if (m_busy) {
        m_cancelRequested = true;
        return;
    }
    TaFrm::reject();
}

void TDataImporterFrm::BackClick()
{
    if (PageIndex() > 0)
        ShowPage(PageIndex() - 1);
}

void TDataImporterFrm::OpenWorkbook()
{
    m_mapping->setRowCount(0);
    m_targets.clear();
    const QString fileName = QDir::fromNativeSeparators(SourceFile());
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        MessageHandler()->Inform(TMessageHandler::Kind::Warning,
                                 QStringLiteral("\r\n源文件%1不存在,请检查.").arg(SourceFile()));
        m_file->setFocus();
        throw TQmError::Abort(QStringLiteral("no source file"));
    }
    auto workbook = std::make_unique<TWorkbookReader>(ReadWorkbook(fileName));
    if (workbook->SheetCount() == 0)
        throw TQmError(QStringLiteral("文件%1中没有工作表.").arg(SourceFile()));
    m_sourceModel->SetSheet(nullptr);
    m_workbook = std::move(workbook);
    m_sheets->clear();
    m_sheets->addItems(m_workbook->SheetNames());
    // A sheet the workbook hides holds helper data, not the people to import.
    const int first = m_workbook->FirstShownSheet();
    m_sheets->setCurrentIndex(first);
    LoadSheet(first);
}

TWorkbookReader TDataImporterFrm::ReadWorkbook(const QString& fileName)
{
    // A large workbook takes a while: it is read in a thread of its own while this window
    // shows the progress and answers, and 取消 stops the reading.
    TWorkbookReader::TControl control;
    std::optional<TWorkbookReader> workbook;
    std::exception_ptr failure;
    std::unique_ptr<QThread> reading(QThread::create([&] {
        try {
            workbook.emplace(TWorkbookReader::Read(fileName, &control));
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop waiting;
    connect(reading.get(), &QThread::finished, &waiting, &QEventLoop::quit);
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        m_progress->setValue(control.Permille.load());
        if (m_cancelRequested)
            control.Cancel = true;
    });
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->show();
    tick.start(50);
    reading->start();
    if (!reading->isFinished())
        waiting.exec();
    reading->wait();
    tick.stop();
    m_progress->hide();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(*workbook);
}

void TDataImporterFrm::LoadSheet(int index)
{
    m_sheet = index;
    m_sourceModel->SetSheet(SourceSheet());
    for (int c = 0; c < m_sourceModel->columnCount(); ++c)
        m_source->setColumnWidth(c, kColumnWidth);
}

void TDataImporterFrm::BrowseClick()
{
    const QString name = ChooseOpenFile(this, QStringLiteral("Excel文件(*.xls *.xlsx)"),
                                        QFileInfo(QDir::fromNativeSeparators(SourceFile())).absolutePath());
    if (!name.isEmpty())
        SetSourceFile(name);
}

void TDataImporterFrm::OpenTemplateClick()
{
    const QString fileName = TemplateFile();
    if (fileName.isEmpty())
        return;
    RowImport().WriteTemplate(fileName);
    if (!OpenWithDefaultProgram(fileName))
        MessageHandler()->Inform(TMessageHandler::Kind::Error, QStringLiteral("\r\n没有找到可以打开该文件的程序.\t"));
}

void TDataImporterFrm::BuildMapping()
{
    m_targets = RowImport().Targets();
    const TWorkbookSheet* sheet = SourceSheet();
    const QStringList columns = sheet ? sheet->Columns : QStringList();
    const TImportColumns preset = sheet ? RowImport().PresetColumns(*sheet) : TImportColumns();
    m_mapping->setRowCount(int(m_targets.size()));
    for (int r = 0; r < m_targets.size(); ++r) {
        auto* key = new QTableWidgetItem(m_targets[r].Label);
        key->setFlags(Qt::ItemIsEnabled);
        m_mapping->setItem(r, 0, key);
        auto* box = new QComboBox(m_mapping);
        box->setObjectName(QStringLiteral("cbSource_%1").arg(m_targets[r].Field));
        box->addItem(QString());
        box->addItems(columns);
        box->setCurrentIndex(std::max(box->findText(preset.value(m_targets[r].Field)), 0));
        m_mapping->setCellWidget(r, 1, box);
    }
}

TDataImporterFrm::TBusyRows::TBusyRows(TDataSet& rows, QProgressBar* bar) : m_rows(rows), m_bar(bar)
{
    m_rows.DisableControls();
}

TDataImporterFrm::TBusyRows::~TBusyRows()
{
    m_rows.EnableControls();
    m_bar->hide();
}

void TDataImporterFrm::StepProgress(int position, int count)
{
    if (position == 0) {
        m_progress->setRange(0, std::max(count, 1));
        m_progress->show();
    }
    if (position % 200 == 0 || position == count) {
        m_progress->setValue(position);
        QCoreApplication::processEvents();
        if (m_cancelRequested)
            throw TQmError::Abort(QStringLiteral("cancelled"));
    }
}

void TDataImporterFrm::FillPreview()
{
    const TWorkbookSheet* sheet = SourceSheet();
    if (!sheet)
        return;
    TImportColumns columns;
    for (const auto& [label, fieldName] : m_targets)
        columns.insert(fieldName, MappedColumn(fieldName));
    TDataSet& rows = RowImport().Rows();
    m_preview->SetDataSet(&rows);
    const TBusyRows busy(rows, m_progress);
    RowImport().FillRows(*sheet, columns, [this](int count, int position) { StepProgress(position, count); });
    // The importable fields, in the mapping's order.
    QList<TGridColumn> shown;
    for (const auto& [label, fieldName] : m_targets)
        if (rows.FindField(fieldName))
            shown.append({fieldName, label, true, kColumnWidth});
    m_preview->SetColumns(shown);
    // The cells can be completed in place; a typed value is converted and checked as an
    // imported one is, and one that cannot be taken is refused with the reason.
    m_preview->SetEditing(true);
    m_preview->Model()->SetValueConverter([this](const TField& field, const QVariant& typed, QVariant& stored) {
        try {
            const bool empty = typed.typeId() != QMetaType::QDate && typed.toString().trimmed().isEmpty();
            stored = empty ? QVariant() : RowImport().ConvertValue(field, typed);
            return true;
        } catch (const TQmError& e) {
            // Said once the editor has closed, not from inside the view's commit.
            QTimer::singleShot(0, this, [e] { ShowError(e); });
        } catch (...) {
            QTimer::singleShot(0, this, [] { ShowError(TQmError(QStringLiteral("该值无法接受"))); });
        }
        return false;
    });
}

void TDataImporterFrm::BatchModify()
{
    TDataSet* rows = m_preview->DataSet();
    const QModelIndex current = m_preview->currentIndex();
    if (!rows || !current.isValid())
        return;
    TField* field = rows->Field(m_preview->Model()->FieldOfColumn(current.column()));
    QModelIndexList selected = m_preview->selectionModel()->selectedRows();
    if (selected.isEmpty())
        selected << current;
    bool ok = false;
    const QString text = QInputDialog::getText(this, QStringLiteral("批量修改"), field->DisplayLabel(),
                                               QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return;
    // The current row and the chosen rows come back afterwards, so that more columns of the
    // same rows can be changed in a row.
    const int keep = rows->RecNo();
    QList<int> chosen;
    for (const QModelIndex& index : selected)
        chosen << index.row();
    rows->DisableControls();
    struct Restore
    {
        TDataSet* rows;
        int keep;
        TqmDBGrid* grid;
        QList<int> chosen;
        ~Restore()
        {
            rows->SetRecNo(keep);
            rows->EnableControls();
            for (int row : chosen)
                grid->selectionModel()->select(grid->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    } restore{rows, keep, m_preview, chosen};
    for (const QModelIndex& index : selected) {
        rows->SetRecNo(index.row());
        rows->Edit();
        try {
            field->SetValue(text.isEmpty() ? QVariant() : RowImport().ConvertValue(*field, text));
        } catch (...) {
            rows->Cancel();
            throw;
        }
        rows->Post();
    }
}

void TDataImporterFrm::DeleteSelectedRows()
{
    TDataSet* rows = m_preview->DataSet();
    if (!rows || rows->IsEmpty())
        return;
    QList<int> selected;
    for (const QModelIndex& index : m_preview->selectionModel()->selectedRows())
        selected << index.row();
    if (selected.isEmpty() && m_preview->currentIndex().isValid())
        selected << m_preview->currentIndex().row();
    if (selected.isEmpty() ||
        !MessageHandler()->Confirm(TMessageHandler::Kind::Warning, QStringLiteral("确定要删除所选中的行吗?")))
        return;
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    rows->DisableControls();
    for (int row : selected) {
        rows->SetRecNo(row);
        rows->Delete();
    }
    rows->EnableControls();
}

bool TDataImporterFrm::eventFilter(QObject* watched, QEvent* event)
{
    // A right click chooses the column that "批量修改选中行的该栏值" changes, keeping the rows chosen.
    if (watched == m_preview->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton)
            if (const QModelIndex index = m_preview->indexAt(mouse->position().toPoint()); index.isValid()) {
                m_preview->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
                return true;
            }
    }
    return TaFrm::eventFilter(watched, event);
}
