#include "personnel/forms/TEmpPickFrm.h"

#include "data/TMessages.h"
#include "data/TQmError.h"
#include "personnel/TEmponSet.h"
#include "personnel/TEmponWhere.h"
#include "personnel/forms/TFinderFra.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmGridcx.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TEmpPickFrm::TEmpPickFrm(PickCallback onPick, QWidget* parent)
    : TaFrm(parent), m_onPick(std::move(onPick)), m_set(std::make_unique<TEmponSet>())
{
    setObjectName(QStringLiteral("EmpPickFrm"));
    setWindowTitle(QStringLiteral("在职查找"));
    resize(700, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_finder = new TFinderFra(this);
    m_finder->setObjectName(QStringLiteral("FindPanel1"));
    m_finder->OnSearch = [this](TEmponWhere& criteria) { m_set->OpenWhere(&criteria); };
    layout->addWidget(m_finder);
    m_grid = new TqmGridcx(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->SetLayoutId(13);
    m_grid->SetDataSet(&m_set->DataSet());
    try {
        m_grid->LoadLayout(13);
    } catch (const TQmError& e) {
        if (!e.Silent())
            ShowError(e);
    }
    layout->addWidget(m_grid, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 6, 8, 8);
    bottom->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("btnOk1"));
    m_ok->setEnabled(static_cast<bool>(m_onPick));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel1"));
    for (QPushButton* b : {m_ok, cancel}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(75);
        bottom->addWidget(b);
    }
    layout->addLayout(bottom);
    ConnectGuarded(m_ok, &QPushButton::clicked, this, &TEmpPickFrm::Pick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_grid, &TqmGridcx::RowActivated, this, &TEmpPickFrm::Pick);
}

TEmpPickFrm::~TEmpPickFrm() = default;

void TEmpPickFrm::Pick()
{
    if (!m_onPick || !m_set->DataSet().Active() || m_set->DataSet().IsEmpty())
        return;
    REmployee employee;
    REmpjoin employment;
    REmpimgs images;
    m_set->ReadRecords(employee, employment, images);
    const int result = m_onPick(employee, employment);
    if (result != 0)
        done(result);
}

bool PickEmployee(TEmpPickFrm::PickCallback onPick, QWidget* parent)
{
    TEmpPickFrm picker(std::move(onPick), parent);
    return picker.exec() == QDialog::Accepted;
}
