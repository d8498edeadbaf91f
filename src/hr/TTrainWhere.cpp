/*
 * Lists the training criteria: key criteria on the record and the person, the name from the joined
 * employee row, the grade matched exactly, the other texts by containment, and point and date by
 * range.
 */
#include "hr/TTrainWhere.h"

TTrainWhere::TTrainWhere()
{
    using M = Match;
    List({{M::Key, "TrnId", "v.TrnId"},
          {M::Key, "TrnEmpid", "v.TrnEmpid"},
          {M::Contains, "TrnEmpname", "e.Name", 50},
          {M::Contains, "TrnEmpdept", "v.TrnEmpdept", 50},
          {M::Contains, "TrnCourse", "v.TrnCourse", 50},
          {M::Contains, "TrnOrgan", "v.TrnOrgan", 50},
          {M::Equals, "TrnGrade", "v.TrnGrade", 50},
          {M::Contains, "TrnComment", "v.TrnComment", 50},
          {M::Contains, "TrnNotes", "v.TrnNotes", 50},
          {M::FloatRange, "TrnPoint", "v.TrnPoint"},
          {M::DateRange, "TrnLogdate", "v.TrnLogdate"}});
    Reset();
}
