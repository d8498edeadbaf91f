#pragma once

#include "hr/TZpapplySet.h"
#include "hr/TZpapplyWhere.h"
#include "ui/forms/TEntityListFrm.h"

class TZpapplyEditFrm;

// "应聘库": the applications of people who have not joined. 新建 picks the job first; 入职
// opens a joining of the current application.
class TZpapplyListFrm : public TEntityListFrm<TZpapplySet, TZpapplyWhere>
{
    Q_OBJECT
public:
    explicit TZpapplyListFrm(QWidget* parent = nullptr);
    // 入职: a joining editor on the current application.
    void JoinCurrent();

protected:
    void NewRecord() override;
    void EditCurrent() override;

private:
    // An applicant editor working through this list.
    TZpapplyEditFrm* OpenApplicantEditor();
};
