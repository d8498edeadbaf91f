#pragma once

#include "hr/RTrainCourse.h"
#include "hr/TTrainCourseSet.h"
#include "ui/forms/TStorePickerFrm.h"

// "课程查找": every course, read-only; 确定 or a double click hands the current course to the
// callback, whose non-zero answer closes the dialog as its result.
class TTrainCoursePickFrm : public TStorePickerFrm<TTrainCourseSet, RTrainCourse>
{
    Q_OBJECT
public:
    explicit TTrainCoursePickFrm(PickCallback onPick, QWidget* parent = nullptr);
};

// Shows the picker modally; true when it closed with OK.
bool PickCourse(TTrainCoursePickFrm::PickCallback onPick, QWidget* parent = nullptr);
