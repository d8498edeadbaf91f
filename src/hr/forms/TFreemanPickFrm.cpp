#include "hr/forms/TFreemanPickFrm.h"

#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"
#include "ui/forms/TqmGridcx.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFreemanPickFrm::TFreemanPickFrm(int selectedId, PickCallback onPick, QWidget* parent)
    : TaFrm(parent), m_onPick(std::move(onPick))
{
    setObjectName(QStringLiteral("FreemanPickFrm"));
    setWindowTitle(QStringLiteral("选择人员"));
    resize(700, 500);
    auto* layout = new QVBoxLayout(this);
    m_set.Open();
    if (selectedId > 0)
        m_set.DataSet().Locate(QStringLiteral("Id"), selectedId);
    m_grid = new TqmGridcx(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->SetLayoutId(21);
    m_grid->SetDataSet(&m_set.DataSet());
    layout->addWidget(m_grid, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const QList<QPushButton*> row = AddButtonRow(
        buttons, this,
        {{QStringLiteral("确定"), QStringLiteral("btnOk1")}, {QStringLiteral("取消"), QStringLiteral("btnCancel1")}});
    row[0]->setEnabled(static_cast<bool>(m_onPick));
    layout->addLayout(buttons);
    ConnectGuarded(row[0], &QPushButton::clicked, this, [this] { Pick(); });
    connect(row[1], &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_grid, &TqmGridcx::RowActivated, this, [this] { Pick(); });
}

void TFreemanPickFrm::Pick()
{
    if (!m_onPick || m_set.DataSet().IsEmpty())
        return;
    RZpapply applicant;
    m_set.ReadRecord(applicant);
    done(m_onPick(applicant));
}

bool PickApplicant(int selectedId, TFreemanPickFrm::PickCallback onPick, QWidget* parent)
{
    TFreemanPickFrm picker(selectedId, std::move(onPick), parent);
    return picker.exec() == QDialog::Accepted;
}
