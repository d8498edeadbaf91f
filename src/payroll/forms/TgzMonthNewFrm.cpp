/*
 * Dialog that asks for the year and month of a new pay sheet and whether to copy the previous
 * month's data. The constructor seeds the spin boxes with the caller's year and month and routes
 * the dialog buttons to Confirm. Confirm checks the copy choice against TgzMonthSet, then leaves
 * the create callback to decide whether the dialog is accepted.
 */
#include "payroll/forms/TgzMonthNewFrm.h"

#include "data/TMessages.h"
#include "payroll/TgzMonthSet.h"
#include "ui/forms/ConnectGuarded.h"
#include "ui/forms/TButtonRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TgzMonthNewFrm::TgzMonthNewFrm(int year, int month, CreateCallback onCreate, QWidget* parent)
    : TaFrm(parent), m_onCreate(std::move(onCreate))
{
    setObjectName(QStringLiteral("gzMonthNewFrm"));
    setWindowTitle(QStringLiteral("新建工资表"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("新建工资表,请指定月份"), this));
    auto* row = new QHBoxLayout;
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("edtYear1"));
    // The year is limited to 1900–9999 and the month to 1–12. QSpinBox clamps an out-of-range
    // start value, so a month of 0 shows as 1.
    m_year->setRange(1900, 9999);
    m_year->setValue(year);
    m_month = new QSpinBox(this);
    m_month->setObjectName(QStringLiteral("edtMonth1"));
    m_month->setRange(1, 12);
    m_month->setValue(month);
    row->addWidget(m_year);
    row->addWidget(new QLabel(QStringLiteral("年"), this));
    row->addWidget(m_month);
    row->addWidget(new QLabel(QStringLiteral("月"), this));
    row->addStretch(1);
    layout->addLayout(row);
    m_copy = new QCheckBox(QStringLiteral("复制上月工资数据"), this);
    m_copy->setObjectName(QStringLiteral("edtCopy1"));
    m_copy->setChecked(true);
    layout->addWidget(m_copy);
    AddDialogButtons(layout, this,
                     {{QStringLiteral("确定(&O)"), QStringLiteral("btnOk1")},
                      {QStringLiteral("取消"), QStringLiteral("btnCancel1")}},
                     [this] { Confirm(); });
}

void TgzMonthNewFrm::Confirm()
{
    const int year = m_year->value();
    const int month = m_month->value();
    // Only when copying is the check made: the previous month must already exist, or the dialog
    // stays open with focus on the check box.
    if (m_copy->isChecked()) {
        int previousYear = year;
        int previousMonth = month;
        TgzMonthSet::PreviousMonth(previousYear, previousMonth);
        if (!TgzMonthSet::MonthExists(previousYear, previousMonth)) {
            ShowInfo(QStringLiteral("上月工资数据不存在,不能复制."));
            m_copy->setFocus();
            return;
        }
    }
    // With no callback, or with one that returns false, the dialog stays open.
    if (m_onCreate && m_onCreate(year, month, m_copy->isChecked()))
        accept();
}
