#pragma once

#include "personnel/forms/TEmpoffEditFrm.h"

// The departed editor opened without the register (main window "离职档案"): it works by key
// and starts on the departed employee with the smallest key.
class TEmpoffAddFrm : public TEmpoffEditFrm
{
    Q_OBJECT
public:
    explicit TEmpoffAddFrm(QWidget* parent = nullptr);

    // Opens the window, registered, on the first departed employee.
    static TEmpoffAddFrm* OpenFirst();
};
