#pragma once

#include "payroll/RgzAccount.h"
#include "ui/forms/TRecordEditDlg.h"

// "账套": the name, notes and use of one salary account set. 确定 needs a name; the save
// callback's answer decides whether the dialog closes.
class TgzAccountEditFrm : public TRecordEditDlg<RgzAccount>
{
    Q_OBJECT
public:
    TgzAccountEditFrm(const RgzAccount& record, SaveCallback onSave, QWidget* parent = nullptr);
};
