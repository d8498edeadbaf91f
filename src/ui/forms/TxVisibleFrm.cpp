#include "ui/forms/TxVisibleFrm.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kMark = QStringLiteral("√");
}

TxVisibleFrm::TxVisibleFrm(const QList<TGridColumn>& columns, const QString& title, QWidget* parent)
    : QDialog(parent), m_columns(columns)
{
    setObjectName(QStringLiteral("VisibleFrm"));
    setWindowTitle(title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(this);
    m_list = new QTableWidget(int(columns.size()), 2, this);
    m_list->setObjectName(QStringLiteral("StringGrid1"));
    m_list->horizontalHeader()->hide();
    m_list->verticalHeader()->hide();
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->setColumnWidth(1, 32);
    for (int r = 0; r < columns.size(); ++r) {
        m_list->setItem(r, 0, new QTableWidgetItem(columns[r].title));
        auto* mark = new QTableWidgetItem(columns[r].visible ? kMark : QString());
        mark->setTextAlignment(Qt::AlignCenter);
        m_list->setItem(r, 1, mark);
    }
    ConnectGuarded(m_list, &QTableWidget::cellClicked, this, [this](int row) {
        QTableWidgetItem* mark = m_list->item(row, 1);
        if (mark->text() != kMark) {
            mark->setText(kMark);
            return;
        }
        // The grid keeps at least one column: the last marked one stays.
        int marked = 0;
        for (int r = 0; r < m_list->rowCount(); ++r)
            if (m_list->item(r, 1)->text() == kMark)
                ++marked;
        if (marked > 1)
            mark->setText(QString());
    });
    layout->addWidget(m_list, 1);
    AddDialogButtons(layout, this,
                     {{QStringLiteral("确定(&Y)"), QStringLiteral("btnOk1")},
                      {QStringLiteral("取消(&Q)"), QStringLiteral("btnCancel1")}},
                     [this] { accept(); });
    resize(300, 420);
}

QList<TGridColumn> TxVisibleFrm::Result() const
{
    QList<TGridColumn> out = m_columns;
    for (int r = 0; r < out.size(); ++r)
        out[r].visible = m_list->item(r, 1)->text() == kMark;
    return out;
}
