#pragma once

#include "hr/RTrainCourse.h"
#include "ui/forms/TRecordBinding.h"
#include "ui/forms/TaFrm.h"

#include <functional>

class QLineEdit;

// "培训课程": the dialog of one course. Dates stay empty unless the user sets them; hours and
// cost are empty or numbers. 确定 needs a name; the save callback decides whether it closes.
class TTrainCourseEditFrm : public TaFrm
{
    Q_OBJECT
public:
    using SaveCallback = std::function<bool(RTrainCourse&)>;

    TTrainCourseEditFrm(const RTrainCourse& record, SaveCallback onSave, QWidget* parent = nullptr);
    const RTrainCourse& Record() const { return m_record; }
    void Confirm();

private:
    RTrainCourse m_record;
    SaveCallback m_onSave;
    TRecordBinding<RTrainCourse> m_binding;
    QLineEdit* m_name;
    QLineEdit* m_hours;
    QLineEdit* m_fund;
};

// Checks right 34 and edits the course modally; true when it was saved.
bool EditCourse(RTrainCourse& record, TTrainCourseEditFrm::SaveCallback onSave, QWidget* parent = nullptr);
