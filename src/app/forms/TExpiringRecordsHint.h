#pragma once

#include "app/THintObject.h"
#include "ui/forms/TBasicFrm.h"

// A reminder of records about to expire: Check counts the records whose criteria field is
// "提醒" (Where, counted by Set::CountMatching) and OpenList opens the list window ListFrm
// queried the same way.
template <class Where, class Set, class ListFrm> class TExpiringRecordsHint : public THintObject
{
public:
    using QueryFunction = void (ListFrm::*)(const QString& hint);

    bool Check() override
    {
        Where criteria;
        criteria.SetValue(m_field, Reminder());
        const int count = Set::CountMatching(criteria);
        if (count <= 0)
            return false;
        Text = m_format.arg(count);
        return true;
    }

    void OpenList() override
    {
        auto* list = ShowModuleWindow<ListFrm>();
        (list->*m_query)(Reminder());
        list->RegisterNavWindow();
    }

protected:
    // field: the criteria field; format: the reminder's text with %1 for the count;
    // query: the list window's query by that field.
    TExpiringRecordsHint(QString field, QString format, QueryFunction query)
        : m_field(std::move(field)), m_format(std::move(format)), m_query(query)
    {
    }

private:
    static QString Reminder() { return QStringLiteral("提醒"); }

    QString m_field;
    QString m_format;
    QueryFunction m_query;
};
