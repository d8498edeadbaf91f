#include "ui/forms/TCriteriaFields.h"

#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

QWidget* TCriteriaFields::Text(const char* field)
{
    auto* edit = new TDBEdit(m_parent);
    edit->setObjectName(QStringLiteral("edt%1").arg(QLatin1String(field)) + QLatin1Char('1'));
    edit->SetDataField(m_criteria, QLatin1String(field));
    return edit;
}

QWidget* TCriteriaFields::Choice(const char* field, const QStringList& choices)
{
    auto* box = new TDBComboBox(m_parent);
    box->setObjectName(QStringLiteral("cb%1").arg(QLatin1String(field)) + QLatin1Char('1'));
    box->setEditable(true);
    box->addItem(QString());
    box->addItems(choices);
    box->SetDataField(m_criteria, QLatin1String(field));
    return box;
}

QWidget* TCriteriaFields::Date(const char* field)
{
    auto* date = new TDBDateTimeEditEh(m_parent);
    date->setObjectName(QStringLiteral("dt%1").arg(QLatin1String(field)) + QLatin1Char('1'));
    date->SetDataField(m_criteria, QLatin1String(field));
    return date;
}
