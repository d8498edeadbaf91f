#pragma once

#include "data/TQmClientDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>

class TEmponSet;

// The result of one head count, in memory: one row per group of the source set's employees
// (ItmCde the grouping key, Itm the text shown, Cnt the number of employees, Rate the share
// of all employees in the source as "33.33%"). The items that can be counted are registered
// from the source set; age is counted by the stored age brackets.
class TEmployeeCount : public TQmClientDataSet
{
public:
    // One countable item: its label, the field whose text is shown for a group and the
    // field by which rows are grouped.
    struct RItem
    {
        QString AlName;
        QString FldName;
        QString FldCode;
    };

    TEmployeeCount();

    TField* ItemField() const { return m_item; }
    TField* CountField() const { return m_count; }
    TEmponSet* SourceSet() const { return m_source; }
    // Remembers the set and registers its items (labels as the set's fields carry them).
    void SetSourceSet(TEmponSet* source);
    const QList<RItem>& Items() const { return m_items; }

    // The labels of the registered items, in registry order.
    void ListItems(QStringList& list) const;
    // Refills the result with the groups of the item of that label (unknown label: nothing
    // changes). Groups are ordered by key; the age item lists the brackets in their order.
    void CountBy(const QString& label);

    // The share text: count of total, two decimals, "%" (no employees: "0.00%").
    static QString RateText(int count, int total);

private:
    void Register(const QString& fieldName, const QString& keyName = QString());
    void CountGroups(const RItem& item);
    void CountAgeBrackets();

    TField* m_key;
    TField* m_item;
    TField* m_count;
    TField* m_rate;
    TEmponSet* m_source = nullptr;
    QList<RItem> m_items;
};
