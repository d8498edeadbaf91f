#pragma once

#include "hr/RZpjob.h"
#include "ui/forms/TRecordEditDlg.h"

// "招聘项目": the dialog of one recruitment job. 确定(&O) needs a name and a requirement; the
// save callback decides whether it closes.
class TZpjobEditFrm : public TRecordEditDlg<RZpjob>
{
    Q_OBJECT
public:
    TZpjobEditFrm(const RZpjob& record, SaveCallback onSave, QWidget* parent = nullptr);
};

// Checks right 36 and edits the job modally; true when it was saved.
bool EditJob(RZpjob& record, TZpjobEditFrm::SaveCallback onSave, QWidget* parent = nullptr);
