/*
 * Defines the training records and the query that lists them with each employee's file number and
 * name.
 */
#include "hr/TTrainSet.h"

// TrnEmpdept holds the employee's department path, which can be as long as any path of the
// department tree (250), so it is as wide as the post-move paths.
const TRecordDef<RTrain>& TTrainSet::Definition()
{
    using T = TColumnType;
    // TrnEmpname and TrnEmpcode are listed columns whose values come from the aliases in BaseSql.
    // TrnEmpid holds the person, and TrnPoint is Float, so the sample data passes points as
    // double.
    static const TRecordDef<RTrain> def = TRecordDef<RTrain>("Trains")
                                              .Key("TrnId", &RTrain::TrnId, "TrnId")
                                              .Versioned()
                                              .Col("TrnEmpid", T::Integer, &RTrain::TrnEmpid)
                                              .Listed("TrnEmpname", T::Text, 30, &RTrain::TrnEmpname, "姓名")
                                              .Listed("TrnEmpcode", T::Text, 20, &RTrain::TrnEmpcode, "编号")
                                              .Text("TrnEmpdept", 250, &RTrain::TrnEmpdept, "培训部门")
                                              .Text("TrnCourse", 50, &RTrain::TrnCourse, "课程名称")
                                              .Text("TrnOrgan", 50, &RTrain::TrnOrgan, "培训机构")
                                              .Col("TrnPoint", T::Float, &RTrain::TrnPoint, "考核成绩")
                                              .Text("TrnGrade", 50, &RTrain::TrnGrade, "考核等级")
                                              .Col("TrnComment", T::Memo, &RTrain::TrnComment, "评论")
                                              .Col("TrnNotes", T::Memo, &RTrain::TrnNotes, "备注")
                                              .Col("TrnLogdate", T::Date, &RTrain::TrnLogdate, "记录日期");
    return def;
}

// Inner joins to employee and empjoin, so a record is listed only while its person exists and has
// an employment row. ej.Code becomes TrnEmpcode, e.Name becomes TrnEmpname, and TrnId is also
// selected as Id.
QString TTrainSet::BaseSql() const
{
    return QStringLiteral("select v.TrnId as Id, v.*, ej.Code as TrnEmpcode, e.Name as TrnEmpname from Trains v, "
                          "employee e, empjoin ej where v.TrnEmpid=e.Id and e.Id=ej.EmpId %s");
}
