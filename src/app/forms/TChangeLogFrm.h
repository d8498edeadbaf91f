#pragma once

#include "data/TChangeLogSet.h"
#include "data/TChangeLogWhere.h"
#include "ui/forms/TListFrm.h"

class QTableWidget;

// "操作日志": the change log searched by period, operator, person, table and action, with the
// selected entry's field changes (字段, 原值, 新值) under the list; printed and exported like
// every list. Entries can be neither added, changed nor deleted here.
class TChangeLogFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TChangeLogFrm(QWidget* parent = nullptr);

    TChangeLogSet& Set() { return m_set; }

protected:
    void NewRecord() override {}
    void EditCurrent() override {}
    bool CanDeleteCurrent() override { return false; }
    QStringList WatchedTables() const override { return {}; }

private:
    void ShowChanges();

    TChangeLogWhere m_where;
    TChangeLogSet m_set;
    QTableWidget* m_changes;
};
