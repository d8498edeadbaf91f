#include "personnel/forms/TDismanpickerFrm.h"

#include "personnel/TEmpoffSet.h"
#include "personnel/forms/TEmpoffFinderFra.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TqmGridcx.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDismanpickerFrm::TDismanpickerFrm(PickCallback onPick, QWidget* parent)
    : TaFrm(parent), m_onPick(std::move(onPick)), m_set(std::make_unique<TEmpoffSet>())
{
    setObjectName(QStringLiteral("DismanpickerFrm"));
    setWindowTitle(QStringLiteral("离职查找"));
    resize(700, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_finder = new TEmpoffFinderFra(this);
    m_finder->setObjectName(QStringLiteral("FindPanel1"));
    m_finder->OnSearch = [this](TEmpoffWhere& dimission, TEmponWhere& person) {
        m_set->OpenWhere(&dimission, &person);
    };
    layout->addWidget(m_finder);
    m_grid = new TqmGridcx(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->SetLayoutId(11);
    m_grid->SetDataSet(&m_set->DataSet());
    Guarded([this] { m_grid->LoadLayout(11); });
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
    ConnectGuarded(m_ok, &QPushButton::clicked, this, &TDismanpickerFrm::Pick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(m_grid, &TqmGridcx::RowActivated, this, &TDismanpickerFrm::Pick);
}

TDismanpickerFrm::~TDismanpickerFrm() = default;

void TDismanpickerFrm::Pick()
{
    if (!m_onPick || !m_set->DataSet().Active() || m_set->DataSet().IsEmpty())
        return;
    REmployee employee;
    REmpjoin employment;
    REmpimgs images;
    REmpjout dimission;
    m_set->ReadRecords(employee, employment, images, dimission);
    const int result = m_onPick(employee, employment, dimission);
    if (result != 0)
        done(result);
}

bool PickDepartedEmployee(TDismanpickerFrm::PickCallback onPick, QWidget* parent)
{
    TDismanpickerFrm picker(std::move(onPick), parent);
    return picker.exec() == QDialog::Accepted;
}
