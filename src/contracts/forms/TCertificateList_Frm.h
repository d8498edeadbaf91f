#pragma once

#include "contracts/TCertificateSet.h"
#include "contracts/TCertificateWhere.h"
#include "ui/forms/TEntityListFrm.h"

// The certificate list both certificate windows share: searched by name, number, authority,
// employee, dates and validity (有效期); new and edit open the modal "证照" dialog.
class TCertificateList_Frm : public TEntityListFrm<TCertificateSet, TCertificateWhere>
{
    Q_OBJECT
public:
    TCertificateWhere& Where() { return m_where; }

    // Sets the validity criterion ("提醒", ...) and searches.
    void QueryValidity(const QString& hint);

protected:
    TCertificateList_Frm(const QString& caption, const QString& objectName, QWidget* parent);

    void NewRecord() override;
    void EditCurrent() override;
    void ShowModuleOptions() override;
};
