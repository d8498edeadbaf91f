#pragma once

#include "ui/forms/TDBComboBox.h"
#include "ui/forms/TDBDateTimeEditEh.h"
#include "ui/forms/TDBEdit.h"

#include <QStringList>

class TCustomWhere;

// Makes the controls of a list window's criteria panel, each bound to its criteria field
// and named as given, else after the field: "edt<field>1" for texts and numbers,
// "cb<field>1" for drop-downs, "dt<field>1" for dates.
class TCriteriaFields
{
public:
    TCriteriaFields(QWidget* parent, TCustomWhere& criteria) : m_parent(parent), m_criteria(criteria) {}

    TDBEdit* Text(const char* field, const char* name = nullptr);
    // An editable drop-down with an empty entry (no criterion) before the choices.
    TDBComboBox* Choice(const char* field, const QStringList& choices, const char* name = nullptr);
    TDBDateTimeEditEh* Date(const char* field, const char* name = nullptr);

private:
    QWidget* m_parent;
    TCustomWhere& m_criteria;
};
