#pragma once

#include "hr/RTrainCourse.h"
#include "hr/TTrainCourseSet.h"
#include "hr/TTrainCourseWhere.h"
#include "ui/forms/TaFrm.h"

#include <functional>

class QPushButton;
class TqmGridcx;

// "课程查找": every course, read-only; 确定 or a double click hands the current course to the
// callback, whose answer becomes the dialog's result.
class TTrainCoursePickFrm : public TaFrm
{
    Q_OBJECT
public:
    using PickCallback = std::function<int(const RTrainCourse&)>;

    explicit TTrainCoursePickFrm(PickCallback onPick, QWidget* parent = nullptr);
    TqmGridcx* Grid() const { return m_grid; }
    TTrainCourseSet& Set() { return m_set; }
    void Pick();

private:
    PickCallback m_onPick;
    TTrainCourseWhere m_where;
    TTrainCourseSet m_set;
    TqmGridcx* m_grid;
};

// Shows the picker modally; true when it closed with OK.
bool PickCourse(TTrainCoursePickFrm::PickCallback onPick, QWidget* parent = nullptr);
