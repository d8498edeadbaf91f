/*
 * Sets up a list window of people with the module's own search panel, a delete prompt naming the
 * row's person, the pick-list and field options, and a department reload on refresh.
 */
#include "personnel/forms/TPersonRegisterFrm.h"

#include "personnel/TDepartmentSet.h"
#include "ui/forms/TOptionEditorFrm.h"

TPersonRegisterFrm::TPersonRegisterFrm(const Register& description, TEntityStore& store, TCustomWhere& criteria,
                                       QWidget* findPanel, QWidget* parent)
    : TListFrm({description.caption, description.objectName, description.layoutId, description.reportGroup, 10, true},
               store, criteria, parent)
{
    findPanel->setObjectName(QStringLiteral("FindPanel1"));
    SetFindPanel(findPanel);
    // %1 is filled from the row's Name field.
    SetDeleteQuestion(QStringLiteral("\r\n您确定要删除%1的所有信息吗?"), QStringLiteral("Name"));
}

void TPersonRegisterFrm::ShowModuleOptions()
{
    ShowOptions({QStringLiteral("picklist"), QStringLiteral("fields")}, this);
}

void TPersonRegisterFrm::ReloadLookups()
{
    Departments().LoadAll();
}
