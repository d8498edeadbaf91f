#include "personnel/forms/TEventFields.h"

#include "data/TTextLimits.h"
#include "settings/TPickListSet.h"
#include "ui/forms/TqmComboBox.h"
#include "ui/forms/TqmDateTimePicker.h"
#include "ui/forms/TqmEdit.h"
#include "ui/forms/TqmMemo.h"
#include "ui/forms/TqmNullableDateEdit.h"

#include <QGridLayout>
#include <QLabel>

TEventFields::TEventFields(QWidget* area) : m_area(area), m_grid(new QGridLayout(area))
{
    m_grid->setContentsMargins(16, 12, 16, 12);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(6);
    for (int c = 1; c < 6; c += 2)
        m_grid->setColumnStretch(c, 1);
}

void TEventFields::Put(const QString& caption, QWidget* control, QWidget* buddy, int span)
{
    if (m_column + span > 3)
        NextRow();
    auto* label = new QLabel(caption, m_area);
    label->setBuddy(buddy ? buddy : control);
    m_grid->addWidget(label, m_row, m_column * 2, Qt::AlignRight | Qt::AlignTop);
    m_grid->addWidget(control, m_row, m_column * 2 + 1, 1, span * 2 - 1);
    m_column += span;
    if (m_column >= 3)
        NextRow();
}

void TEventFields::NextRow()
{
    if (m_column == 0)
        return;
    ++m_row;
    m_column = 0;
}

TqmEdit* TEventFields::ReadOnly(const QString& caption, const char* name)
{
    TqmEdit* edit = Text(caption, name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

TqmEdit* TEventFields::Text(const QString& caption, const char* name)
{
    auto* edit = new TqmEdit(m_area);
    edit->setObjectName(QLatin1String(name));
    Put(caption, edit);
    return edit;
}

TqmDateTimePicker* TEventFields::Date(const QString& caption, const char* name)
{
    auto* picker = new TqmDateTimePicker(m_area);
    picker->setObjectName(QLatin1String(name));
    Put(caption, picker);
    return picker;
}

TqmNullableDateEdit* TEventFields::NullableDate(const QString& caption, const char* name)
{
    auto* date = new TqmNullableDateEdit(m_area);
    date->setObjectName(QLatin1String(name));
    Put(caption, date);
    return date;
}

TqmComboBox* TEventFields::Choice(const QString& caption, const char* name, const QString& pickList)
{
    auto* box = new TqmComboBox(m_area);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->addItem(QString());
    if (!pickList.isEmpty())
        box->addItems(PickLists().ChoicesByLabel(pickList));
    box->setCurrentIndex(0);
    Put(caption, box);
    return box;
}

TqmMemo* TEventFields::Memo(const QString& caption, const char* name)
{
    NextRow();
    auto* memo = new TqmMemo(m_area);
    memo->setObjectName(QLatin1String(name));
    memo->setMinimumHeight(90);
    Put(caption, memo, nullptr, 3);
    m_grid->setRowStretch(m_row - 1, 1);
    return memo;
}

void TEventFields::LimitTo(const QString& table, std::initializer_list<std::pair<QWidget*, const char*>> columns)
{
    for (const auto& [control, column] : columns) {
        const int length = TTextLimits::MaxLength(table, QLatin1String(column));
        if (length <= 0)
            continue;
        if (auto* box = qobject_cast<TqmComboBox*>(control))
            box->SetMaxLength(length);
        else if (auto* edit = qobject_cast<TqmEdit*>(control))
            edit->setMaxLength(length);
    }
}
