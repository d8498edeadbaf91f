#pragma once

#include "hr/RTrainCourse.h"
#include "ui/forms/TRecordEditDlg.h"

// "培训课程": the dialog of one course. Dates stay empty unless the user sets them; hours and
// cost are empty or numbers. 确定 needs a name; the save callback decides whether it closes.
class TTrainCourseEditFrm : public TRecordEditDlg<RTrainCourse>
{
    Q_OBJECT
public:
    TTrainCourseEditFrm(const RTrainCourse& record, SaveCallback onSave, QWidget* parent = nullptr);
};

// Checks right 34 and edits the course modally; true when it was saved.
bool EditCourse(RTrainCourse& record, TTrainCourseEditFrm::SaveCallback onSave, QWidget* parent = nullptr);
