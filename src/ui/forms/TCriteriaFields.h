#pragma once

#include <QStringList>

class QWidget;
class TCustomWhere;

// Makes the controls of a list window's criteria panel, each bound to its criteria field
// and named after it: "edt<field>1" for texts and numbers, "cb<field>1" for drop-downs,
// "dt<field>1" for dates.
class TCriteriaFields
{
public:
    TCriteriaFields(QWidget* parent, TCustomWhere& criteria) : m_parent(parent), m_criteria(criteria) {}

    QWidget* Text(const char* field);
    // An editable drop-down with an empty entry (no criterion) before the choices.
    QWidget* Choice(const char* field, const QStringList& choices);
    QWidget* Date(const char* field);

private:
    QWidget* m_parent;
    TCustomWhere& m_criteria;
};
