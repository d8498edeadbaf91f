#pragma once

#include "hr/RTrainOrgan.h"
#include "ui/forms/TRecordBinding.h"
#include "ui/forms/TaFrm.h"

#include <functional>

class QLineEdit;

// "培训机构": the dialog of one training organisation. 确定 needs a name; the save callback's
// answer decides whether the dialog closes.
class TTrainOrganEditFrm : public TaFrm
{
    Q_OBJECT
public:
    using SaveCallback = std::function<bool(RTrainOrgan&)>;

    TTrainOrganEditFrm(const RTrainOrgan& record, SaveCallback onSave, QWidget* parent = nullptr);
    const RTrainOrgan& Record() const { return m_record; }
    void Confirm();

private:
    RTrainOrgan m_record;
    SaveCallback m_onSave;
    TRecordBinding<RTrainOrgan> m_binding;
    QLineEdit* m_name;
};

// Checks right 33 and edits the organisation modally; true when it was saved.
bool EditOrgan(RTrainOrgan& record, TTrainOrganEditFrm::SaveCallback onSave, QWidget* parent = nullptr);
