#pragma once

#include "hr/TTrainCourseSet.h"
#include "hr/TTrainCourseWhere.h"
#include "ui/forms/TEntityListFrm.h"

// "培训课程": the catalogue of training courses, edited in their dialog.
class TTrainCourseListFrm : public TEntityListFrm<TTrainCourseSet, TTrainCourseWhere>
{
    Q_OBJECT
public:
    explicit TTrainCourseListFrm(QWidget* parent = nullptr);

protected:
    void NewRecord() override;
    void EditCurrent() override;
};
