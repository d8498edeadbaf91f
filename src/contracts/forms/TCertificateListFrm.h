#pragma once

#include "contracts/forms/TCertificateList_Frm.h"

// "证照库": every certificate, searched once when the window opens.
class TCertificateListFrm : public TCertificateList_Frm
{
    Q_OBJECT
public:
    explicit TCertificateListFrm(QWidget* parent = nullptr);
};
