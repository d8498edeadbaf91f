#pragma once

#include "personnel/forms/TDisbackEditFrm.h"

// "复职" opened without a list (main window, departed register): works by the dimission's key.
class TDisbackAddFrm : public TDisbackEditFrm
{
    Q_OBJECT
public:
    explicit TDisbackAddFrm(QWidget* parent = nullptr);

    // Opens the window, registered, for a new reinstatement of that departed employee.
    static TDisbackAddFrm* OpenFor(const REmployee& employee, const REmpjoin& employment, const REmpjout& dimission);
};
