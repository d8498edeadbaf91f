#include "ui/forms/TPickerFrm.h"

#include "data/TDataSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"
#include "ui/forms/TqmGridcx.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TPickerFrm::TPickerFrm(const Description& description, QWidget* parent)
    : TaFrm(parent), m_layoutId(description.layoutId)
{
    setObjectName(description.objectName);
    setWindowTitle(description.caption);
    resize(700, 500);
}

void TPickerFrm::Build(QWidget* criteria, TDataSet& rows, bool canPick)
{
    m_rows = &rows;
    m_canPick = canPick;
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    if (criteria) {
        layout->setContentsMargins(0, 0, 0, 0);
        buttons->setContentsMargins(8, 6, 8, 8);
        criteria->setObjectName(QStringLiteral("FindPanel1"));
        layout->addWidget(criteria);
    }
    m_grid = new TqmGridcx(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->SetLayoutId(m_layoutId);
    m_grid->SetDataSet(&rows);
    Guarded([this] { m_grid->LoadLayout(m_layoutId); });
    layout->addWidget(m_grid, 1);
    const QList<QPushButton*> row = AddButtonRow(
        buttons, this,
        {{QStringLiteral("确定"), QStringLiteral("btnOk1")}, {QStringLiteral("取消"), QStringLiteral("btnCancel1")}});
    row[0]->setEnabled(canPick);
    layout->addLayout(buttons);
    ConnectGuarded(row[0], &QPushButton::clicked, this, &TPickerFrm::Pick);
    connect(row[1], &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_grid, &TqmGridcx::RowActivated, this, &TPickerFrm::Pick);
}

void TPickerFrm::Pick()
{
    if (!m_canPick || !m_rows || !m_rows->Active() || m_rows->IsEmpty())
        return;
    if (const int result = HandOver(); result != 0)
        done(result);
}
