/*
 * Modal picker of an existing pay month. The grid shows TgzMonthSet's months and starts on the
 * caller's month. 打开 or activating a row accepts only when the list has rows, and ChoosePayMonth
 * reads the chosen row back into the caller's variables.
 */
#include "payroll/forms/TgzMonthOpenFrm.h"

#include "payroll/TgzMonthSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"
#include "ui/forms/TqmGridcx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TgzMonthOpenFrm::TgzMonthOpenFrm(int year, int month, QWidget* parent)
    : TaFrm(parent), m_months(std::make_unique<TgzMonthSet>())
{
    setObjectName(QStringLiteral("gzMonthOpenFrm"));
    setWindowTitle(QStringLiteral("打开"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请选择打开的年月"), this));
    m_grid = new TqmGridcx(this);
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->SetLayoutId(29);
    layout->addWidget(m_grid, 1);
    // With no pay months, the dialog cannot be accepted, only cancelled.
    const auto open = [this] {
        if (!m_months->DataSet().IsEmpty())
            accept();
    };
    AddDialogButtons(
        layout, this,
        {{QStringLiteral("打开"), QStringLiteral("btnOpen1")}, {QStringLiteral("取消"), QStringLiteral("btnCancel1")}},
        open);
    // The data set is attached to the grid before the months are opened and located.
    m_grid->SetDataSet(&m_months->DataSet());
    Guarded([this] {
        m_grid->LoadLayout();
        m_months->OpenMonths();
    });
    m_months->LocateMonth(year, month);
    ConnectGuarded(m_grid, &TqmGridcx::RowActivated, this, open);
    resize(320, 360);
}

TgzMonthOpenFrm::~TgzMonthOpenFrm() = default;

bool TgzMonthOpenFrm::Chosen(int& year, int& month) const
{
    // This is also false when the set did not open, and then year and month are left untouched.
    if (!m_months->Active() || m_months->DataSet().IsEmpty())
        return false;
    m_months->ReadMonth(year, month);
    return true;
}

bool ChoosePayMonth(int& year, int& month, QWidget* parent)
{
    // QPointer turns null if the dialog is destroyed during exec; then nothing is read, and
    // deleting a null pointer does nothing.
    QPointer<TgzMonthOpenFrm> dialog = new TgzMonthOpenFrm(year, month, parent);
    const bool chosen = dialog->exec() == QDialog::Accepted && dialog && dialog->Chosen(year, month);
    delete dialog.data();
    return chosen;
}
