/*
 * Modal picker over all training courses. The constructor opens m_set with a default
 * TTrainCourseWhere and builds the view over that store; PickCourse shows the picker.
 */
#include "hr/forms/TTrainCoursePickFrm.h"

#include "hr/TTrainCourseWhere.h"

TTrainCoursePickFrm::TTrainCoursePickFrm(PickCallback onPick, QWidget* parent)
    : TStorePickerFrm({QStringLiteral("TrainCoursePickFrm"), QStringLiteral("课程查找"), 17}, std::move(onPick), parent)
{
    // A default filter, so no course is left out.
    TTrainCourseWhere every;
    m_set.Open(&every);
    BuildOverStore();
}

bool PickCourse(TTrainCoursePickFrm::PickCallback onPick, QWidget* parent)
{
    return PickModally<TTrainCoursePickFrm>(std::move(onPick), parent);
}
