#include "personnel/TVacationSet.h"

TVacationSet::TVacationSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, true, QStringLiteral("Id"));
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("EmpCode"), 50, true, QStringLiteral("档案号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
    AddField(TFieldKind::Date, QStringLiteral("Appdate"), -1, true, QStringLiteral("申请日期"));
    AddField(TFieldKind::WideString, QStringLiteral("Typ"), 20, true, QStringLiteral("休假类型"));
    AddField(TFieldKind::Date, QStringLiteral("Bgndate"), -1, true, QStringLiteral("开始日期"));
    AddField(TFieldKind::Date, QStringLiteral("Endate"), -1, true, QStringLiteral("截止日期"));
    AddField(TFieldKind::WideString, QStringLiteral("Sanctionman"), 30, true, QStringLiteral("批准人"));
    AddField(TFieldKind::Memo, QStringLiteral("Remarks"), -1, true, QStringLiteral("备注"));
    AddField(TFieldKind::Date, QStringLiteral("Termdate"), -1, true, QStringLiteral("销假日期"));
}

QString TVacationSet::BaseSql() const
{
    return QStringLiteral("select v.*, ej.Code as EmpCode, e.Name as EmpName from vacation v, employee e, empjoin ej "
                          "where v.EmpId=e.Id and e.Id=ej.EmpId %s");
}

QString TVacationSet::UpdateSql() const
{
    return QStringLiteral(
        "update vacation set EmpId=:EmpId, Typ=:Typ, Appdate=:Appdate, Bgndate=:Bgndate, "
        "Endate=:Endate, Sanctionman=:Sanctionman, Remarks=:Remarks, Termdate=:Termdate where Id=:Id");
}

QString TVacationSet::InsertSql() const
{
    return QStringLiteral("insert into vacation(EmpId, Appdate, Typ, Bgndate, Endate, Sanctionman, Remarks, Termdate, "
                          "Id)values(:EmpId,:Appdate,:Typ, :Bgndate, :Endate, :Sanctionman, :Remarks, :Termdate, :Id)");
}

void TVacationSet::ReadRecord(RVacation& r) const
{
    auto text = [this](const char* name) { return FieldByName(QLatin1String(name))->AsString(); };
    auto value = [this](const char* name) { return FieldByName(QLatin1String(name))->Value(); };
    r.Id = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.EmpId = FieldByName(QStringLiteral("EmpId"))->AsInteger();
    r.EmpCode = text("EmpCode");
    r.EmpName = text("EmpName");
    r.Appdate = value("Appdate");
    r.Typ = text("Typ");
    r.Bgndate = value("Bgndate");
    r.Endate = value("Endate");
    r.Sanctionman = text("Sanctionman");
    r.Remarks = text("Remarks");
    r.Termdate = value("Termdate");
}

void TVacationSet::WriteRecord(const RVacation& r)
{
    auto set = [this](const char* name, const QVariant& value) { FieldByName(QLatin1String(name))->SetValue(value); };
    set("Id", r.Id);
    set("EmpId", r.EmpId);
    set("EmpCode", r.EmpCode);
    set("EmpName", r.EmpName);
    set("Appdate", r.Appdate);
    set("Typ", r.Typ);
    set("Bgndate", r.Bgndate);
    set("Endate", r.Endate);
    set("Sanctionman", r.Sanctionman);
    set("Remarks", r.Remarks);
    set("Termdate", r.Termdate);
}
