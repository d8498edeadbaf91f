#include "ui/forms/TDataExporterFrm.h"

#include "data/TDataSet.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/WindowLayout.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

struct TFormatChoice
{
    const char* caption;
    const char* objectName;
    const char* filter;
    const char* suffix;
    TExportFormat format;
};

// The choices of "输出格式", in their order.
const TFormatChoice kFormats[] = {
    {"文本文件 (*.txt)", "rbText1", "文本文件(*.txt)", "txt", TExportFormat::Text},
    {"Microsoft Excel电子表格 (*.xls)", "rbExcel1", "Microsoft Excel 电子表格 (*.xls)", "xls",
     TExportFormat::ExcelText},
    {"网页 (*.html)", "rbHtml1", "网页文件(*.htm *.html)", "html", TExportFormat::Html},
    {"CSV文件 (*.csv)", "rbCsv1", "CSV文件(*.csv)", "csv", TExportFormat::Csv},
};
constexpr int kFormatCount = int(std::size(kFormats));

QLabel* PageTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    return title;
}

QPushButton* ExporterButton(const QString& caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TDataExporterFrm::TDataExporterFrm(const TDataSet& dataSet, QWidget* parent) : TaFrm(parent), m_dataSet(dataSet)
{
    setObjectName(QStringLiteral("DataExporterFrm"));
    setWindowTitle(QStringLiteral("导出..."));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(480, 380);

    auto* layout = NewPlainColumn(this);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addWidget(BuildColumnsPage());
    m_pages->addWidget(BuildOutputPage());
    layout->addWidget(m_pages, 1);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    layout->addWidget(bevel);
    auto* strip = new QWidget(this);
    auto* buttons = new QHBoxLayout(strip);
    buttons->setContentsMargins(12, 8, 12, 8);
    buttons->addStretch(1);
    m_back = ExporterButton(QStringLiteral("上一步(&P)"), "BackBtn1", strip);
    m_next = ExporterButton(QStringLiteral("下一步(&N)"), "NextBtn1", strip);
    auto* cancel = ExporterButton(QStringLiteral("取消"), "CancelBtn1", strip);
    auto* help = ExporterButton(QStringLiteral("帮助"), "HelpBtn1", strip);
    for (QPushButton* b : {m_back, m_next, cancel, help}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addWidget(strip);
    ConnectGuarded(m_back, &QPushButton::clicked, this, [this] { ShowPage(PageIndex() - 1); });
    ConnectGuarded(m_next, &QPushButton::clicked, this, &TDataExporterFrm::NextClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(help, &QPushButton::clicked, this, [this] { ShowHelp(); });

    // Every field of the data set, hidden ones included, each item keeping its field index.
    for (int f = 0; f < m_dataSet.FieldCount(); ++f) {
        auto* item = new QListWidgetItem(m_dataSet.Field(f)->DisplayLabel(), m_available);
        item->setData(Qt::UserRole, f);
    }
    ShowPage(0);
    UpdateButtons();
}

QWidget* TDataExporterFrm::BuildColumnsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->addWidget(PageTitle(QStringLiteral("选择数据列"), page), 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("可选项"), page), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("已选项"), page), 1, 2);
    m_available = new QListWidget(page);
    m_available->setObjectName(QStringLiteral("ListBox1"));
    m_chosen = new QListWidget(page);
    m_chosen->setObjectName(QStringLiteral("ListBox2"));
    grid->addWidget(m_available, 2, 0);
    grid->addWidget(m_chosen, 2, 2);

    auto* middle = new QVBoxLayout;
    m_add = ExporterButton(QStringLiteral(" >"), "AddBtn1", page);
    m_remove = ExporterButton(QStringLiteral("< "), "RemoveBtn1", page);
    m_up = ExporterButton(QStringLiteral("上移"), "UpBtn1", page);
    m_down = ExporterButton(QStringLiteral("下移"), "DownBtn1", page);
    middle->addStretch(1);
    middle->addWidget(m_add);
    middle->addWidget(m_remove);
    middle->addSpacing(16);
    middle->addWidget(m_up);
    middle->addWidget(m_down);
    middle->addStretch(1);
    grid->addLayout(middle, 2, 1);

    auto* hint =
        new QLabel(QStringLiteral("双击列名或按箭头按钮选择要导出的列, 用“上移”、“下移”按钮调整列的顺序."), page);
    hint->setObjectName(QStringLiteral("HintLabel1"));
    hint->setWordWrap(true);
    grid->addWidget(hint, 3, 0, 1, 3);

    ConnectGuarded(m_add, &QPushButton::clicked, this, [this] { MoveSelected(m_available, m_chosen); });
    ConnectGuarded(m_remove, &QPushButton::clicked, this, [this] { MoveSelected(m_chosen, m_available); });
    ConnectGuarded(m_available, &QListWidget::itemDoubleClicked, this, [this] { MoveSelected(m_available, m_chosen); });
    ConnectGuarded(m_chosen, &QListWidget::itemDoubleClicked, this, [this] { MoveSelected(m_chosen, m_available); });
    ConnectGuarded(m_up, &QPushButton::clicked, this, [this] { MoveChosen(-1); });
    ConnectGuarded(m_down, &QPushButton::clicked, this, [this] { MoveChosen(1); });
    ConnectGuarded(m_available, &QListWidget::itemSelectionChanged, this, &TDataExporterFrm::UpdateButtons);
    ConnectGuarded(m_chosen, &QListWidget::itemSelectionChanged, this, &TDataExporterFrm::UpdateButtons);
    return page;
}

QWidget* TDataExporterFrm::BuildOutputPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet2"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(PageTitle(QStringLiteral("输出"), page));

    auto* formatBox = new QGroupBox(QStringLiteral("输出格式"), page);
    formatBox->setObjectName(QStringLiteral("RadioGroup1"));
    auto* formatLayout = new QVBoxLayout(formatBox);
    m_formats = new QButtonGroup(this);
    for (int i = 0; i < kFormatCount; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf8(kFormats[i].caption), formatBox);
        radio->setObjectName(QLatin1String(kFormats[i].objectName));
        m_formats->addButton(radio, i);
        formatLayout->addWidget(radio);
    }
    column->addWidget(formatBox);

    auto* encodingRow = new QHBoxLayout;
    encodingRow->addWidget(new QLabel(QStringLiteral("文字编码"), page));
    m_encoding = new QComboBox(page);
    m_encoding->setObjectName(QStringLiteral("cbEncoding1"));
    m_encoding->addItem(QStringLiteral("UTF-8 (推荐, 能保存所有文字)"), int(TTextEncoding::Utf8WithBom));
    m_encoding->addItem(QStringLiteral("GB 18030 (供只认国标编码的旧程序使用)"), int(TTextEncoding::Gb18030));
    encodingRow->addWidget(m_encoding, 1);
    column->addLayout(encodingRow);

    auto* placeBox = new QGroupBox(QStringLiteral("输出位置"), page);
    placeBox->setObjectName(QStringLiteral("GroupBox2"));
    auto* placeLayout = new QHBoxLayout(placeBox);
    placeLayout->addWidget(new QLabel(QStringLiteral("文件"), placeBox));
    m_fileName = new QLineEdit(placeBox);
    m_fileName->setObjectName(QStringLiteral("edtFileName1"));
    placeLayout->addWidget(m_fileName, 1);
    auto* browse = ExporterButton(QStringLiteral("浏览..."), "BrowseBtn1", placeBox);
    placeLayout->addWidget(browse);
    column->addWidget(placeBox);
    column->addStretch(1);

    ConnectGuarded(m_formats, &QButtonGroup::idClicked, this, &TDataExporterFrm::FormatClick);
    ConnectGuarded(browse, &QPushButton::clicked, this, &TDataExporterFrm::BrowseClick);
    return page;
}

int TDataExporterFrm::PageIndex() const
{
    return m_pages->currentIndex();
}

QList<int> TDataExporterFrm::ChosenFields() const
{
    QList<int> fields;
    for (int i = 0; i < m_chosen->count(); ++i)
        fields.append(m_chosen->item(i)->data(Qt::UserRole).toInt());
    return fields;
}

TExportFormat TDataExporterFrm::FormatAt(int index)
{
    return kFormats[index].format;
}

// The item goes to the end of the other list; the list it left keeps the same position
// selected (the one before when the item was the last).
void TDataExporterFrm::MoveSelected(QListWidget* from, QListWidget* to)
{
    QListWidgetItem* item = from->currentItem();
    if (!item || !item->isSelected())
        return;
    const int row = from->row(item);
    to->addItem(from->takeItem(row));
    if (from->count() > 0)
        from->setCurrentRow(std::min(row, from->count() - 1));
    UpdateButtons();
}

void TDataExporterFrm::MoveChosen(int step)
{
    QListWidgetItem* item = m_chosen->currentItem();
    if (!item || !item->isSelected())
        return;
    const int row = m_chosen->row(item);
    const int target = row + step;
    if (target < 0 || target >= m_chosen->count())
        return;
    m_chosen->insertItem(target, m_chosen->takeItem(row));
    m_chosen->setCurrentRow(target);
    UpdateButtons();
}

void TDataExporterFrm::UpdateButtons()
{
    const bool available = !m_available->selectedItems().isEmpty();
    const bool chosen = !m_chosen->selectedItems().isEmpty();
    m_add->setEnabled(available);
    m_remove->setEnabled(chosen);
    m_up->setEnabled(chosen);
    m_down->setEnabled(chosen);
}

void TDataExporterFrm::ShowPage(int index)
{
    if (index < 0 || index >= m_pages->count())
        return;
    m_pages->setCurrentIndex(index);
    const bool last = index == m_pages->count() - 1;
    m_next->setText(last ? QStringLiteral("确定(&N)") : QStringLiteral("下一步(&N)"));
    m_back->setEnabled(index > 0);
}

void TDataExporterFrm::NextClick()
{
    if (PageIndex() < m_pages->count() - 1)
        ShowPage(PageIndex() + 1);
    else if (Finish())
        accept();
}

void TDataExporterFrm::FormatClick(int index)
{
    m_format = index;
    const QString name = m_fileName->text();
    if (!name.isEmpty())
        m_fileName->setText(TDataExporter::ChangeFileExt(name, QString::fromLatin1(kFormats[index].suffix)));
}

void TDataExporterFrm::BrowseClick()
{
    const QString filter = m_format >= 0 ? QString::fromUtf8(kFormats[m_format].filter) : QString();
    const QString suffix = m_format >= 0 ? QString::fromLatin1(kFormats[m_format].suffix) : QString();
    const QString name = ChooseSaveFile(this, filter, suffix, m_fileName->text().trimmed());
    if (!name.isEmpty())
        m_fileName->setText(name);
}

bool TDataExporterFrm::Finish()
{
    if (m_chosen->count() == 0) {
        ShowInfo(QStringLiteral("没有选择任何要导出的列,请返回上一步并选择."));
        return false;
    }
    if (m_format < 0) {
        ShowInfo(QStringLiteral("必须指定要导出的格式."));
        return false;
    }
    const QString fileName = m_fileName->text().trimmed();
    if (fileName.isEmpty()) {
        ShowInfo(QStringLiteral("必须指定要导出的文件位置."));
        m_fileName->setFocus();
        return false;
    }
    if (QFileInfo::exists(fileName) &&
        !MessageHandler()->Confirm(TMessageHandler::Kind::Warning,
                                   QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?")))
        return false;

    TDataExporter exporter(m_dataSet);
    exporter.SetFields(ChosenFields());
    exporter.SetEncoding(TTextEncoding(m_encoding->currentData().toInt()));
    if (!WriteWithProgress(exporter, FormatAt(m_format), fileName, this))
        return false;
    const QString question =
        QStringLiteral("\r\n数据导出成功,共 %1条记录,是否现在就打开?    ").arg(m_dataSet.RecordCount());
    if (MessageHandler()->Confirm(TMessageHandler::Kind::Question, question) && !OpenWithDefaultProgram(fileName))
        MessageHandler()->Inform(TMessageHandler::Kind::Error, QStringLiteral("\r\n没有找到可以打开该文件的程序.\t"));
    return true;
}
