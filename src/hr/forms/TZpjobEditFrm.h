#pragma once

#include "hr/RZpjob.h"
#include "ui/forms/TRecordBinding.h"
#include "ui/forms/TaFrm.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;

// "招聘项目": the dialog of one recruitment job. 确定(&O) needs a name and a requirement; the
// save callback decides whether it closes.
class TZpjobEditFrm : public TaFrm
{
    Q_OBJECT
public:
    using SaveCallback = std::function<bool(RZpjob&)>;

    TZpjobEditFrm(const RZpjob& record, SaveCallback onSave, QWidget* parent = nullptr);
    const RZpjob& Record() const { return m_record; }
    void Confirm();

private:
    RZpjob m_record;
    SaveCallback m_onSave;
    TRecordBinding<RZpjob> m_binding;
    QLineEdit* m_name;
    QPlainTextEdit* m_requirement;
    QLineEdit* m_amount;
};

// Checks right 36 and edits the job modally; true when it was saved.
bool EditJob(RZpjob& record, TZpjobEditFrm::SaveCallback onSave, QWidget* parent = nullptr);
