#pragma once

#include "personnel/forms/TPersonEventAddFrm.h"
#include "personnel/forms/TPostmoveEditFrm.h"

// "调职" opened without a list (main window, profile editor).
class TPostmoveAddFrm : public TPersonEventAddFrm<TPostmoveAddFrm, TPostmoveEditFrm>
{
    Q_OBJECT
public:
    explicit TPostmoveAddFrm(QWidget* parent = nullptr) : TPersonEventAddFrm(parent) {}
};
