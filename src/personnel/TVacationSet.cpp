#include "personnel/TVacationSet.h"

TVacationSet::TVacationSet()
{
    AddDescribedFields();
}

const TRecordDef<RVacation>& TVacationSet::Definition()
{
    using T = TColumnType;
    using R = RVacation;
    static const TRecordDef<R> def = TRecordDef<R>("vacation")
                                         .Key("Id", &R::Id, "Id")
                                         .Versioned()
                                         .Col("EmpId", T::Integer, &R::EmpId)
                                         .Listed("EmpCode", T::Text, 50, &R::EmpCode, "档案号")
                                         .Listed("EmpName", T::Text, 50, &R::EmpName, "姓名")
                                         .Col("Appdate", T::Date, &R::Appdate, "申请日期")
                                         .Text("Typ", 20, &R::Typ, "休假类型")
                                         .Col("Bgndate", T::Date, &R::Bgndate, "开始日期")
                                         .Col("Endate", T::Date, &R::Endate, "截止日期")
                                         .Text("Sanctionman", 30, &R::Sanctionman, "批准人")
                                         .Col("Remarks", T::Memo, &R::Remarks, "备注")
                                         .Col("Termdate", T::Date, &R::Termdate, "销假日期");
    return def;
}

QString TVacationSet::BaseSql() const
{
    return QStringLiteral("select v.*, ej.Code as EmpCode, e.Name as EmpName from vacation v, employee e, empjoin ej "
                          "where v.EmpId=e.Id and e.Id=ej.EmpId %s");
}
