#pragma once

#include "contracts/TContractSet.h"
#include "contracts/TContractWhere.h"
#include "ui/forms/TEntityListFrm.h"

class TContractEditFrm;

// "合同查询": the contracts searched by employee, number, name, type, dates and expiry state
// (到期). The contract library and the reminder window are its two kinds.
class TContractList_Frm : public TEntityListFrm<TContractSet, TContractWhere, TContractEditFrm>
{
    Q_OBJECT
public:
    TContractWhere& Where() { return m_where; }

    // Sets the expiry criterion ("提醒", ...) and searches.
    void QueryExpiry(const QString& hint);

protected:
    TContractList_Frm(const QString& caption, const QString& objectName, QWidget* parent);

    void NewRecord() override;
    void EditCurrent() override;
    void ShowModuleOptions() override;
};
