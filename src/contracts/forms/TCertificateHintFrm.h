#pragma once

#include "contracts/forms/TCertificateList_Frm.h"

// "证照提醒": the certificates the reminder strip counts; the reminder sets 有效期 to "提醒"
// and searches again after the window's first search.
class TCertificateHintFrm : public TCertificateList_Frm
{
    Q_OBJECT
public:
    explicit TCertificateHintFrm(QWidget* parent = nullptr);
};
