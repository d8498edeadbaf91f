#pragma once

#include "ui/forms/TBasicFrm.h"

// "桌面": the desk window opened after every login. Its picture buttons to the module
// windows and the reminder strip come with the modules they open.
class TgzDeskFrm : public TBasicFrm
{
    Q_OBJECT
public:
    explicit TgzDeskFrm(QWidget* parent = nullptr);
};
