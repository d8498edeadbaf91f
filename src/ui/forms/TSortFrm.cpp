#include "ui/forms/TSortFrm.h"

#include "data/TDataSet.h"
#include "data/TQmError.h"
#include "data/TSortText.h"
#include "ui/forms/ConnectGuarded.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int kFieldRole = Qt::UserRole;
constexpr int kOrderRole = Qt::UserRole;

QString OrderCaption(const QString& order)
{
    if (order == QLatin1String("ASC"))
        return QStringLiteral("升序");
    if (order == QLatin1String("DESC"))
        return QStringLiteral("降序");
    return QString();
}

} // namespace

TSortFrm::TSortFrm(QWidget* parent) : TADlgFrm(parent)
{
    setObjectName(QStringLiteral("SortFrm"));
    setWindowTitle(QStringLiteral("排序"));
    resize(360, 400);

    auto* layout = new QVBoxLayout(ClientArea());
    auto* row = new QHBoxLayout;
    m_grid = new QTableWidget(0, 2, ClientArea());
    m_grid->setObjectName(QStringLiteral("grdSort1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("字段"), QStringLiteral("排序方式")});
    m_grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->viewport()->installEventFilter(this);
    row->addWidget(m_grid, 1);

    auto* buttons = new QVBoxLayout;
    m_up = new QPushButton(QStringLiteral("上移(&U)"), ClientArea());
    m_up->setObjectName(QStringLiteral("btnUp1"));
    m_down = new QPushButton(QStringLiteral("下移(&D)"), ClientArea());
    m_down->setObjectName(QStringLiteral("btnDown1"));
    for (QPushButton* b : {m_up, m_down}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addLayout(row, 1);

    m_hint =
        new QLabel(QStringLiteral("提示:双击空白处切换排序方式(升/降/无),单击上下移动键调整优先顺序"), ClientArea());
    m_hint->setObjectName(QStringLiteral("lblHint1"));
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);

    ConnectGuarded(m_grid, &QTableWidget::itemSelectionChanged, this, &TSortFrm::UpdateButtons);
    ConnectGuarded(m_up, &QPushButton::clicked, this, [this] {
        const int r = SelectedRow();
        if (r > 0)
            MoveRow(r, r - 1);
    });
    ConnectGuarded(m_down, &QPushButton::clicked, this, [this] {
        const int r = SelectedRow();
        if (r >= 0 && r + 1 < m_grid->rowCount())
            MoveRow(r, r + 1);
    });
    UpdateButtons();
}

bool TSortFrm::EditSort(TDataSet& dataSet, QWidget* parent, bool allFields)
{
    TSortFrm dialog(parent);
    dialog.Fill(dataSet, allFields);
    dialog.SetSortText(dataSet.SortText());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dataSet.SetSortText(dialog.SortText());
    return true;
}

void TSortFrm::Fill(const TDataSet& dataSet, bool allFields)
{
    m_grid->setRowCount(0);
    for (int f = 0; f < dataSet.FieldCount(); ++f) {
        const TField* field = dataSet.Field(f);
        if (field->Calculated() || field->Kind() == TFieldKind::Blob || field->Kind() == TFieldKind::Memo)
            continue;
        if (!allFields && !field->Visible())
            continue;
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        auto* label = new QTableWidgetItem(field->DisplayLabel());
        label->setData(kFieldRole, field->FieldName());
        m_grid->setItem(r, 0, label);
        auto* order = new QTableWidgetItem;
        order->setData(kOrderRole, QString());
        m_grid->setItem(r, 1, order);
    }
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
    UpdateButtons();
}

QString TSortFrm::FieldNameAt(int row) const
{
    return m_grid->item(row, 0)->data(kFieldRole).toString();
}

QString TSortFrm::OrderAt(int row) const
{
    return m_grid->item(row, 1)->data(kOrderRole).toString();
}

void TSortFrm::SetOrder(int row, const QString& order)
{
    QTableWidgetItem* item = m_grid->item(row, 1);
    item->setData(kOrderRole, order);
    item->setText(OrderCaption(order));
}

void TSortFrm::CycleOrder(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    const QString order = OrderAt(row);
    SetOrder(row, order.isEmpty()                 ? QStringLiteral("ASC")
                  : order == QLatin1String("ASC") ? QStringLiteral("DESC")
                                                  : QString());
}

void TSortFrm::SetSortText(const QString& text)
{
    int placed = 0;
    for (const QString& part : text.split(QLatin1Char(','))) {
        QList<TSortText::Item> items;
        try {
            items = TSortText::Parse(part);
        } catch (const TQmError&) {
            continue; // not a field name with a direction: ignored like an unknown field
        }
        if (items.isEmpty())
            continue;
        const TSortText::Item& item = items.first();
        for (int r = placed; r < m_grid->rowCount(); ++r) {
            if (FieldNameAt(r).compare(item.field, Qt::CaseInsensitive) != 0)
                continue;
            SetOrder(r, item.descending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
            MoveRow(r, placed);
            ++placed;
            break;
        }
    }
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
}

QString TSortFrm::SortText() const
{
    QString text;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        if (!OrderAt(r).isEmpty())
            text += QLatin1Char(',') + FieldNameAt(r) + QLatin1Char(' ') + OrderAt(r);
    return text.mid(1);
}

void TSortFrm::MoveRow(int from, int to)
{
    const int count = m_grid->rowCount();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    if (from != to) {
        QTableWidgetItem* label = m_grid->takeItem(from, 0);
        QTableWidgetItem* order = m_grid->takeItem(from, 1);
        m_grid->removeRow(from);
        m_grid->insertRow(to);
        m_grid->setItem(to, 0, label);
        m_grid->setItem(to, 1, order);
    }
    m_grid->selectRow(to);
    m_grid->setCurrentCell(to, 0);
    UpdateButtons();
}

int TSortFrm::SelectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_grid->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void TSortFrm::UpdateButtons()
{
    const int r = SelectedRow();
    m_up->setEnabled(r > 0);
    m_down->setEnabled(r >= 0 && r + 1 < m_grid->rowCount());
}

bool TSortFrm::eventFilter(QObject* watched, QEvent* event)
{
    // A double click anywhere on a row cycles its order; dragging a row: pressed on one
    // row, released on another.
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_dragRow = -1;
            if (mouse->button() == Qt::LeftButton)
                CycleOrder(m_grid->rowAt(mouse->position().toPoint().y()));
        } else if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            m_dragRow = mouse->button() == Qt::LeftButton ? m_grid->rowAt(mouse->position().toPoint().y()) : -1;
        } else if (event->type() == QEvent::MouseButtonRelease && m_dragRow >= 0) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            int target = m_grid->rowAt(mouse->position().toPoint().y());
            if (target < 0 && mouse->position().y() > 0)
                target = m_grid->rowCount() - 1; // below the last row
            const int from = m_dragRow;
            m_dragRow = -1;
            if (target >= 0 && target != from)
                MoveRow(from, target);
        }
    }
    return TADlgFrm::eventFilter(watched, event);
}
