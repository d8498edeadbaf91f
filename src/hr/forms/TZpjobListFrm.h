#pragma once

#include "hr/TZpjobSet.h"
#include "hr/TZpjobWhere.h"
#include "ui/forms/TEntityListFrm.h"

// "招聘项目": the recruitment jobs, edited in their dialog. Deleting a job says how many
// applicants lose their application with it.
class TZpjobListFrm : public TEntityListFrm<TZpjobSet, TZpjobWhere>
{
    Q_OBJECT
public:
    explicit TZpjobListFrm(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    void EditCurrent() override;
    QString DeleteQuestion() const override;
};
