#pragma once

#include "personnel/forms/TDimissionEditFrm.h"

// "离职" opened without a list (main window, on-job register, profile editor, departed
// register): starts blank with its fields disabled and works by key.
class TDimissionAddFrm : public TDimissionEditFrm
{
    Q_OBJECT
public:
    explicit TDimissionAddFrm(QWidget* parent = nullptr);

    // Opens the window, registered, for a new dimission of that employee.
    static TDimissionAddFrm* OpenFor(const REmployee& employee, const REmpjoin& employment);
};
