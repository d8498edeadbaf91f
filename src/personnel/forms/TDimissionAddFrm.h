#pragma once

#include "personnel/forms/TDimissionEditFrm.h"
#include "personnel/forms/TPersonEventAddFrm.h"

// "离职" opened without a list (main window, on-job register, profile editor, departed
// register).
class TDimissionAddFrm : public TPersonEventAddFrm<TDimissionAddFrm, TDimissionEditFrm>
{
    Q_OBJECT
public:
    explicit TDimissionAddFrm(QWidget* parent = nullptr) : TPersonEventAddFrm(parent) {}
};
