#pragma once

#include "personnel/forms/TPostmoveEditFrm.h"

// "调职" opened without a list (main window, profile editor): starts blank with its fields
// disabled and works by key.
class TPostmoveAddFrm : public TPostmoveEditFrm
{
    Q_OBJECT
public:
    explicit TPostmoveAddFrm(QWidget* parent = nullptr);

    // Opens the window, registered, for a new move of that employee.
    static TPostmoveAddFrm* OpenFor(const REmployee& employee, const REmpjoin& employment);
};
