/*
 * Builds an option page with one spin box for a reminder period. It loads the integer stored under
 * the given settings key at once and writes it back in SaveOptions.
 */
#include "contracts/forms/TRemindDaysFra.h"

#include "settings/TKeyValue2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TRemindDaysFra::TRemindDaysFra(const QString& caption, const QString& label, int settingsKey, QWidget* parent)
    : TOptionFra(parent), m_key(settingsKey)
{
    SetCaption(caption);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(label, this));
    m_days = new QSpinBox(this);
    m_days->setObjectName(QStringLiteral("edtDays1"));
    // A stored value outside 0 to 100 is clamped by the spin box when shown, and the clamped value
    // is what SaveOptions writes back.
    m_days->setRange(0, 100);
    row->addWidget(m_days);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    LoadOptions();
}

void TRemindDaysFra::LoadOptions()
{
    m_days->setValue(AppSettings().GetInt(m_key));
}

void TRemindDaysFra::SaveOptions()
{
    AppSettings().SetInt(m_key, m_days->value());
}
