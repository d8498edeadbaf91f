#pragma once

#include "ui/forms/TListFrm.h"

// A register of people (on the job, departed) as a list window: the module's search panel
// (FindPanel1) in place of the generic criteria, deleting a row (right 10) asks about
// everything of its person, the options are the pick lists and the employee fields, and
// 刷新 reads the departments again. The subclass sets the window's menus.
class TPersonRegisterFrm : public TListFrm
{
    Q_OBJECT
public:
    QList<QMenu*> WindowMenus() const override { return m_windowMenus; }

protected:
    struct Register
    {
        QString caption;
        QString objectName;
        int layoutId;
        int reportGroup;
    };
    TPersonRegisterFrm(const Register& description, TEntityStore& store, TCustomWhere& criteria, QWidget* findPanel,
                       QWidget* parent);

    void ShowModuleOptions() override;
    void ReloadLookups() override;

    QList<QMenu*> m_windowMenus;
};
