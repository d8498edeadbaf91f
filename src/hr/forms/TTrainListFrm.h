#pragma once

#include "hr/TTrainSet.h"
#include "hr/TTrainWhere.h"
#include "ui/forms/TEntityListFrm.h"

class TTrainEditFrm;

// "培训记录": the courses employees took, searched by employee, course, organisation, score
// and date.
class TTrainListFrm : public TEntityListFrm<TTrainSet, TTrainWhere, TTrainEditFrm>
{
    Q_OBJECT
public:
    explicit TTrainListFrm(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    void EditCurrent() override;
};
