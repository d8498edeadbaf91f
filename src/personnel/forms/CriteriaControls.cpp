/*
 * Small factories for the criteria widgets. Each creates one widget under a parent, gives it an
 * object name and binds it to one field of a TCustomWhere.
 */
#include "personnel/forms/CriteriaControls.h"

#include "data/TCustomWhere.h"
#include "settings/TPickListSet.h"
#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

namespace CriteriaControls {

TDBEdit* Edit(QWidget* parent, TCustomWhere& criteria, const QString& field, const char* name)
{
    // The parent owns the widget through Qt's object tree, so callers do not delete it.
    auto* edit = new TDBEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDataField(criteria, field);
    return edit;
}

TDBComboBox* Choice(QWidget* parent, TCustomWhere& criteria, const QString& field, const char* name,
                    const QString& pickList)
{
    auto* box = new TDBComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    // An empty first entry lets the criterion be left blank, and the editable box also accepts
    // text that is not in the pick list.
    box->addItem(QString());
    box->addItems(PickLists().ChoicesByLabel(pickList));
    box->SetDataField(criteria, field);
    return box;
}

TDBDateTimeEditEh* Date(QWidget* parent, TCustomWhere& criteria, const QString& field, const char* name)
{
    auto* date = new TDBDateTimeEditEh(parent);
    date->setObjectName(QLatin1String(name));
    date->SetDataField(criteria, field);
    return date;
}

} // namespace CriteriaControls
