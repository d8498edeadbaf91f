#include "ui/forms/TqmGridBase.h"

#include "data/TDataSet.h"
#include "data/TDataSetModel.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "security/TOperator.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TBatchUpdateFrm.h"
#include "ui/forms/TExportActions.h"
#include "ui/forms/TGridCellDelegate.h"
#include "ui/forms/TGridFooter.h"
#include "ui/forms/TSortFrm.h"
#include "ui/forms/TqmPopupMenu.h"
#include "ui/forms/TxVisibleFrm.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

namespace {
constexpr int kFooterHeight = 22;
} // namespace

TqmGridBase::TqmGridBase(QWidget* parent)
    : QTableView(parent), m_popup(new TqmPopupMenu(this)), m_footer(new TGridFooter(this)),
      m_cells(new TGridCellDelegate(this))
{
    setItemDelegate(m_cells);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->setMinimumWidth(16);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    ConnectGuarded(this, &QAbstractItemView::doubleClicked, this, [this] { emit RowActivated(); });
    for (auto signal : {&QHeaderView::sectionResized, &QHeaderView::sectionMoved})
        connect(horizontalHeader(), signal, m_footer, qOverload<>(&QWidget::update));
    BuildMenu();
}

TqmGridBase::~TqmGridBase() = default;

void TqmGridBase::SetEditing(bool editing, std::function<void()> beforeEdit)
{
    m_editing = editing;
    m_beforeEdit = std::move(beforeEdit);
    if (m_model)
        m_model->SetEditable(editing);
    setEditTriggers(editing ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                            : QAbstractItemView::NoEditTriggers);
}

void TqmGridBase::SetLookupChoices(const QString& fieldName, const QList<QPair<QVariant, QString>>& choices)
{
    if (m_dataSet)
        m_cells->SetChoices(m_dataSet->FieldByName(fieldName)->Index(), choices);
}

bool TqmGridBase::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool wanted = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger);
    if (m_editing && m_beforeEdit && wanted && index.isValid() && (model()->flags(index) & Qt::ItemIsEditable) &&
        state() != QAbstractItemView::EditingState && !Guarded(m_beforeEdit))
        return false;
    return QTableView::edit(index, trigger, event);
}

void TqmGridBase::BuildMenu()
{
    auto action = [this](const QString& text, const char* name) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_export = action(QStringLiteral("导出"), "ActionExport");
    m_exportExcel = action(QStringLiteral("导出到Excel文档"), "ActionExport2Excel");
    m_exportHtml = action(QStringLiteral("导出到Html网页文件"), "ActionExport2Html");
    m_columns = action(QStringLiteral("列选择"), "ActionColVisible");
    m_saveLayout = action(QStringLiteral("保存表格样式"), "ActionTableStyleSave");
    m_sort = action(QStringLiteral("排序"), "ActionSort");
    ConnectGuarded(m_export, &QAction::triggered, this, [this] { ExportClick(); });
    ConnectGuarded(m_exportExcel, &QAction::triggered, this, [this] { SaveToExcelClick(); });
    ConnectGuarded(m_exportHtml, &QAction::triggered, this, [this] { SaveToHtmlClick(); });
    ConnectGuarded(m_columns, &QAction::triggered, this, [this] { PickColumnsClick(); });
    ConnectGuarded(m_saveLayout, &QAction::triggered, this, [this] { SaveLayoutClick(); });
    ConnectGuarded(m_sort, &QAction::triggered, this, [this] { SortClick(); });
    m_popup->ClearItems();
    m_popup->AddActionItem(m_sort);
    m_popup->InsertSeparator();
    m_popup->AddActionItem(m_columns);
    m_popup->AddActionItem(m_saveLayout);
    m_popup->InsertSeparator();
    m_popup->AddActionItem(m_exportExcel);
    m_popup->AddActionItem(m_exportHtml);
}

void TqmGridBase::SetDataSet(TDataSet* dataSet)
{
    m_dataSet = dataSet;
    delete m_model;
    m_model = new TDataSetModel(dataSet, this);
    m_model->SetEditable(m_editing);
    setModel(m_model);
    ConnectGuarded(m_model, &TDataSetModel::CellEdited, this, &TqmGridBase::CellEdited);
    ConnectGuarded(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (m_dataSet && current.isValid() && current.row() != m_dataSet->RecNo())
            m_dataSet->SetRecNo(current.row());
        emit SelectionChanged();
    });
    ConnectGuarded(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TqmGridBase::SelectionChanged);
    ConnectGuarded(m_model, &TDataSetModel::CurrentRowChanged, this, &TqmGridBase::FollowDataSet);
    // A reset (every new open of the data set) rebuilds the header's sections: keep the
    // columns' order, visibility and widths across it.
    auto saved = std::make_shared<QList<TGridColumn>>();
    ConnectGuarded(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this, saved] { *saved = Columns(); });
    ConnectGuarded(m_model, &QAbstractItemModel::modelReset, this, [this, saved] {
        if (!saved->isEmpty())
            SetColumns(*saved);
        if (m_dataSet)
            FollowDataSet(m_dataSet->RecNo());
        m_footer->Recalculate();
        if (!m_sorting)
            emit DataSetReopened();
    });
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, m_footer, &TGridFooter::Recalculate);
    connect(m_model, &QAbstractItemModel::dataChanged, m_footer, &TGridFooter::Recalculate);
    BuildColumns();
}

void TqmGridBase::FollowDataSet(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    selectionModel()->setCurrentIndex(m_model->index(row, qMax(0, current.column())),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int TqmGridBase::DefaultWidth(int field) const
{
    // Wide enough for the caption and for a typical value of the field.
    const TField* f = m_dataSet->Field(field);
    const QFontMetrics fm(font());
    int value = 0;
    switch (f->Kind()) {
    case TFieldKind::Date:
        value = fm.horizontalAdvance(QStringLiteral("8888-88-88"));
        break;
    case TFieldKind::DateTime:
        value = fm.horizontalAdvance(QStringLiteral("8888-88-88 88:88:88"));
        break;
    case TFieldKind::Integer:
    case TFieldKind::Float:
        value = fm.horizontalAdvance(QStringLiteral("8888888.88"));
        break;
    case TFieldKind::Boolean:
        value = fm.horizontalAdvance(QStringLiteral("否"));
        break;
    default:
        value = qMin(f->Size() > 0 ? f->Size() : 10, 16) * fm.horizontalAdvance(QLatin1Char('8'));
        break;
    }
    return qMin(qMax(fm.horizontalAdvance(f->DisplayLabel()), value) + 16, 240);
}

void TqmGridBase::BuildColumns()
{
    if (!m_model)
        return;
    QHeaderView* header = horizontalHeader();
    for (int logical = 0; logical < m_model->columnCount(); ++logical) {
        header->moveSection(header->visualIndex(logical), logical);
        header->setSectionHidden(logical, false);
        header->resizeSection(logical, DefaultWidth(m_model->FieldOfColumn(logical)));
    }
    int place = 0;
    for (const QString& name : std::as_const(m_leading))
        if (const TField* f = m_dataSet ? m_dataSet->FindField(name) : nullptr)
            if (const int logical = m_model->ColumnOfField(f->Index()); logical >= 0)
                header->moveSection(header->visualIndex(logical), place++);
    if (m_onlyLeading && place > 0)
        for (int visual = place; visual < header->count(); ++visual)
            header->setSectionHidden(header->logicalIndex(visual), true);
}

QList<TGridColumn> TqmGridBase::Columns() const
{
    QList<TGridColumn> columns;
    if (!m_model || !m_dataSet)
        return columns;
    const QHeaderView* header = horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const int field = m_model->FieldOfColumn(logical);
        if (field < 0)
            continue;
        const TField* f = m_dataSet->Field(field);
        TGridColumn c;
        c.field = f->FieldName();
        c.title = f->DisplayLabel();
        c.visible = !header->isSectionHidden(logical);
        c.width = c.visible ? header->sectionSize(logical)
                            : header->property(qPrintable(QStringLiteral("w%1").arg(logical))).toInt();
        if (c.width <= 0)
            c.width = DefaultWidth(field);
        columns << c;
    }
    return columns;
}

void TqmGridBase::SetColumns(const QList<TGridColumn>& columns)
{
    if (!m_model || !m_dataSet)
        return;
    QHeaderView* header = horizontalHeader();
    int position = 0;
    for (const TGridColumn& c : columns) {
        const TField* f = m_dataSet->FindField(c.field);
        const int logical = f ? m_model->ColumnOfField(f->Index()) : -1;
        if (logical < 0)
            continue;
        header->moveSection(header->visualIndex(logical), position++);
        header->setSectionHidden(logical, !c.visible);
        if (c.visible)
            header->resizeSection(logical, c.width);
        // A hidden section reports no size: remember its width for the layout.
        header->setProperty(qPrintable(QStringLiteral("w%1").arg(logical)), c.width);
    }
}

QString TqmGridBase::LayoutText() const
{
    return TGridLayout::Serialize(Columns());
}

void TqmGridBase::ApplyLayout(const QString& text)
{
    BuildColumns();
    if (text.isEmpty())
        return;
    QList<TGridColumn> columns = Columns();
    if (!ColumnsStartVisible())
        for (TGridColumn& c : columns)
            c.visible = false;
    TGridLayout::Apply(columns, text, !ColumnsStartVisible());
    // A grid keeps one column (as the chooser does): a layout hiding every column shows the first, so that the grid
    // and its exports never fall back to every field.
    if (!columns.isEmpty() &&
        std::none_of(columns.cbegin(), columns.cend(), [](const TGridColumn& c) { return c.visible; }))
        columns.first().visible = true;
    SetColumns(columns);
}

bool TqmGridBase::LoadLayout(int id)
{
    bool found = false;
    const QString text = TGridLayout::Load(AppDatabase(), id, &found);
    if (found)
        ApplyLayout(text);
    else
        BuildColumns(); // no stored layout: every visible field, in field order
    return found;
}

bool TqmGridBase::SaveLayout(int id)
{
    return TGridLayout::Save(AppDatabase(), id, LayoutText());
}

void TqmGridBase::AddSumFooter(const QString& fieldName)
{
    m_footer->AddSum(fieldName);
    UpdateFooterGeometry();
}

QString TqmGridBase::FooterText(const QString& fieldName) const
{
    return m_footer->Text(fieldName);
}

void TqmGridBase::SetFooterRowFilter(std::function<bool(int row)> filter)
{
    m_footer->SetRowFilter(std::move(filter));
}

void TqmGridBase::UpdateFooterGeometry()
{
    if (!m_footer->HasSums())
        return;
    // The view keeps its headers in the margins: the footer adds its own at the bottom only.
    const int left = verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
    const int top = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    setViewportMargins(left, top, 0, kFooterHeight);
    const QRect vp = viewport()->geometry();
    m_footer->setGeometry(vp.x(), vp.bottom() + 1, vp.width(), kFooterHeight);
    m_footer->raise();
}

void TqmGridBase::updateGeometries()
{
    QTableView::updateGeometries();
    UpdateFooterGeometry();
}

void TqmGridBase::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    UpdateFooterGeometry();
}

void TqmGridBase::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    if (dx != 0)
        m_footer->update();
}

bool TqmGridBase::CheckDataSet()
{
    if (!m_dataSet) {
        ShowInfo(QStringLiteral("系统错误: 没有为TqmGridcx.DataSource指定DataSet对象,请与作者联系!"));
        return false;
    }
    if (!m_dataSet->Active()) {
        ShowInfo(QStringLiteral("系统提示: 请先打开数据再操作!"));
        return false;
    }
    return true;
}

void TqmGridBase::PopupButtonClick(QWidget* sender)
{
    if (sender)
        m_popup->popup(sender->mapToGlobal(QPoint(0, sender->height())));
}

void TqmGridBase::contextMenuEvent(QContextMenuEvent* event)
{
    m_popup->popup(event->globalPos());
}

void TqmGridBase::SortClick()
{
    if (!CheckDataSet())
        return;
    if (TSortFrm::EditSort(*m_dataSet, this))
        SortChanged();
}

void TqmGridBase::ApplySortText(const QString& sortText)
{
    if (!m_dataSet || !m_dataSet->Active())
        return;
    m_sorting = true;
    try {
        m_dataSet->SetSortText(sortText);
    } catch (...) {
        m_sorting = false;
        throw;
    }
    m_sorting = false;
}

QList<int> TqmGridBase::VisibleFieldsInOrder() const
{
    QList<int> fields;
    for (const TGridColumn& c : Columns())
        if (c.visible)
            if (const TField* f = m_dataSet->FindField(c.field))
                fields << f->Index();
    return fields;
}

void TqmGridBase::PickColumnsClick()
{
    CurrentOperator().CheckRight(10008);
    TxVisibleFrm chooser(Columns(), AlwaysConfirmLayoutSave() ? QStringLiteral("列选择") : QString(), this);
    if (chooser.exec() == QDialog::Accepted)
        SetColumns(chooser.Result());
}

void TqmGridBase::SaveLayoutClick()
{
    CurrentOperator().CheckRight(10006);
    const bool saved = SaveLayout(m_layoutId);
    if (saved || AlwaysConfirmLayoutSave())
        ShowInfo(QStringLiteral("列样式保存成功."));
}

void TqmGridBase::SaveToExcelClick()
{
    CurrentOperator().CheckRight(10004);
    if (CheckDataSet())
        ExportToExcel(*m_dataSet, this, VisibleFieldsInOrder(), ExportQuestion());
}

void TqmGridBase::SaveToHtmlClick()
{
    CurrentOperator().CheckRight(10004);
    if (CheckDataSet())
        ExportToHtml(*m_dataSet, this, VisibleFieldsInOrder(), ExportQuestion());
}

void TqmGridBase::BatchUpdateClick()
{
    if (!CheckDataSet())
        return;
    if (!BatchProc) {
        ShowInfo(QStringLiteral("没有指定BatchUpdate更新过程, 操作被取消."));
        return;
    }
    QList<QPair<QString, QString>> items;
    for (const TGridColumn& c : Columns()) {
        const TField* f = m_dataSet->FindField(c.field);
        if (f && f->Visible() && !f->Calculated())
            items.append({c.title, c.field});
    }
    TBatchUpdateFrm dialog(items, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TField* field = m_dataSet->FieldByName(dialog.FieldName());
    const QModelIndexList rows = selectionModel()->selectedRows();
    for (const QModelIndex& index : rows) {
        m_dataSet->SetRecNo(index.row());
        m_dataSet->Edit();
        field->SetValue(dialog.Value());
        m_dataSet->Post();
        BatchProc();
    }
}
