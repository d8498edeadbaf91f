#pragma once

#include "hr/TZpjobSet.h"
#include "hr/TZpjobWhere.h"
#include "ui/forms/TListFrm.h"

// "招聘项目": the recruitment jobs, edited in their dialog. Deleting a job says how many
// applicants lose their application with it.
class TZpjobListFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TZpjobListFrm(QWidget* parent = nullptr);
    TZpjobSet& Set() { return m_set; }

protected:
    void NewRecord() override;
    void EditCurrent() override;
    QString DeleteQuestion() const override;

private:
    TZpjobWhere m_where;
    TZpjobSet m_set;
};
