#pragma once

#include "hr/RTrainOrgan.h"
#include "ui/forms/TRecordEditDlg.h"

// "培训机构": the dialog of one training organisation. 确定 needs a name; the save callback's
// answer decides whether the dialog closes.
class TTrainOrganEditFrm : public TRecordEditDlg<RTrainOrgan>
{
    Q_OBJECT
public:
    TTrainOrganEditFrm(const RTrainOrgan& record, SaveCallback onSave, QWidget* parent = nullptr);
};

// Checks right 33 and edits the organisation modally; true when it was saved.
bool EditOrgan(RTrainOrgan& record, TTrainOrganEditFrm::SaveCallback onSave, QWidget* parent = nullptr);
