#pragma once

#include "personnel/forms/TPersonEventAddFrm.h"
#include "personnel/forms/TVacationEditFrm.h"

// "休假" opened without a list (main window, profile editor).
class TVacationAddFrm : public TPersonEventAddFrm<TVacationAddFrm, TVacationEditFrm>
{
    Q_OBJECT
public:
    explicit TVacationAddFrm(QWidget* parent = nullptr) : TPersonEventAddFrm(parent) {}
};
