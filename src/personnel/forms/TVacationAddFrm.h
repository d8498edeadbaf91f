#pragma once

#include "personnel/forms/TVacationEditFrm.h"

// "休假" opened without a list (main window, profile editor): starts blank with its fields
// disabled and works by key.
class TVacationAddFrm : public TVacationEditFrm
{
    Q_OBJECT
public:
    explicit TVacationAddFrm(QWidget* parent = nullptr);

    // Opens the window, registered, for a new vacation of that employee.
    static TVacationAddFrm* OpenFor(const REmployee& employee, const REmpjoin& employment);
};
