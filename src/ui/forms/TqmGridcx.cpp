#include "ui/forms/TqmGridcx.h"

#include "data/TDataSet.h"
#include "data/TDataSetModel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

TqmGridcx::TqmGridcx(QWidget* parent) : QTableView(parent), m_popup(new QMenu(this))
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(22);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit RowActivated(); });
}

void TqmGridcx::SetDataSet(TDataSet* dataSet)
{
    m_dataSet = dataSet;
    delete m_model;
    m_model = new TDataSetModel(dataSet, this);
    setModel(m_model);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (m_dataSet && current.isValid() && current.row() != m_dataSet->RecNo())
            m_dataSet->SetRecNo(current.row());
    });
    connect(m_model, &TDataSetModel::CurrentRowChanged, this, &TqmGridcx::FollowDataSet);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_dataSet)
            FollowDataSet(m_dataSet->RecNo());
    });
}

void TqmGridcx::FollowDataSet(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.row() == row)
        return;
    setCurrentIndex(m_model->index(row, qMax(0, current.column())));
}

void TqmGridcx::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_popup->isEmpty())
        m_popup->popup(event->globalPos());
}
