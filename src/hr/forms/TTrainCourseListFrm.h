#pragma once

#include "hr/TTrainCourseSet.h"
#include "hr/TTrainCourseWhere.h"
#include "ui/forms/TListFrm.h"

// "培训课程": the catalogue of training courses, edited in their dialog.
class TTrainCourseListFrm : public TListFrm
{
    Q_OBJECT
public:
    explicit TTrainCourseListFrm(QWidget* parent = nullptr);
    TTrainCourseSet& Set() { return m_set; }

protected:
    void NewRecord() override;
    void EditCurrent() override;
    QString DeleteQuestion() const override;

private:
    TTrainCourseWhere m_where;
    TTrainCourseSet m_set;
};
