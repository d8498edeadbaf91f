#include "ui/forms/TCriteriaFields.h"

#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

namespace {

QString NameOf(const char* name, const char* prefix, const char* field)
{
    return name ? QLatin1String(name) : QLatin1String(prefix) + QLatin1String(field) + QLatin1Char('1');
}

} // namespace

TDBEdit* TCriteriaFields::Text(const char* field, const char* name)
{
    auto* edit = new TDBEdit(m_parent);
    edit->setObjectName(NameOf(name, "edt", field));
    edit->SetDataField(m_criteria, QLatin1String(field));
    return edit;
}

TDBComboBox* TCriteriaFields::Choice(const char* field, const QStringList& choices, const char* name)
{
    auto* box = new TDBComboBox(m_parent);
    box->setObjectName(NameOf(name, "cb", field));
    box->setEditable(true);
    box->addItem(QString());
    box->addItems(choices);
    box->SetDataField(m_criteria, QLatin1String(field));
    return box;
}

TDBDateTimeEditEh* TCriteriaFields::Date(const char* field, const char* name)
{
    auto* date = new TDBDateTimeEditEh(m_parent);
    date->setObjectName(NameOf(name, "dt", field));
    date->SetDataField(m_criteria, QLatin1String(field));
    return date;
}
