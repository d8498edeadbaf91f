#include "hr/TTestSet.h"

TTestSet::TTestSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, true, QStringLiteral("Id"));
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("EmpCode"), 20, true, QStringLiteral("档案号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpName"), 30, true, QStringLiteral("姓名"));
    AddField(TFieldKind::WideString, QStringLiteral("TesType"), 50, true, QStringLiteral("考核类别"));
    AddField(TFieldKind::WideString, QStringLiteral("TesTerm"), 50, true, QStringLiteral("考核期间"));
    AddField(TFieldKind::Date, QStringLiteral("Testday"), -1, true, QStringLiteral("考核日期"));
    AddField(TFieldKind::Integer, QStringLiteral("Tesmark"), -1, true, QStringLiteral("考核成绩"));
    AddField(TFieldKind::WideString, QStringLiteral("Tesgrade"), 50, true, QStringLiteral("考核等级"));
    AddField(TFieldKind::Memo, QStringLiteral("TesOpinion"), -1, true, QStringLiteral("考核评价"));
    AddField(TFieldKind::WideString, QStringLiteral("Tesman"), 50, true, QStringLiteral("考核人"));
    AddField(TFieldKind::WideString, QStringLiteral("Tesnote"), 50, true, QStringLiteral("备注"));
}

const QStringList& TTestSet::PickListLabels()
{
    static const QStringList labels{QStringLiteral("考核类别"), QStringLiteral("考核等级"), QStringLiteral("考核期间")};
    return labels;
}

QString TTestSet::BaseSql() const
{
    return QStringLiteral("select r.*, ej.Code as EmpCode, e.Name as EmpName from tests r, employee e, empjoin ej "
                          "where r.EmpId=e.Id and ej.EmpId=e.Id %s");
}

QString TTestSet::UpdateSql() const
{
    return QStringLiteral("update tests set EmpId=:EmpId, TesType=:TesType, TesTerm=:TesTerm, Testday=:Testday, "
                          "Tesmark=:Tesmark, Tesgrade=:Tesgrade, TesOpinion=:TesOpinion, Tesman=:Tesman, "
                          "Tesnote=:Tesnote where Id=:Id");
}

QString TTestSet::InsertSql() const
{
    return QStringLiteral("insert into tests( EmpId, TesType, TesTerm, Testday, Tesmark, Tesgrade, TesOpinion, Tesman, "
                          "Tesnote, Id )values(:EmpId,:TesType,:TesTerm,:Testday,:Tesmark,:Tesgrade,:TesOpinion,"
                          ":Tesman,:Tesnote,:Id)");
}

void TTestSet::ReadRecord(RTest& r) const
{
    const auto text = [this](const char* name) { return FieldByName(QLatin1String(name))->AsString(); };
    r.Id = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.EmpId = FieldByName(QStringLiteral("EmpId"))->AsInteger();
    r.EmpCode = text("EmpCode");
    r.EmpName = text("EmpName");
    r.TesType = text("TesType");
    r.TesTerm = text("TesTerm");
    r.Testday = FieldByName(QStringLiteral("Testday"))->Value();
    r.Tesmark = FieldByName(QStringLiteral("Tesmark"))->AsInteger();
    r.Tesgrade = text("Tesgrade");
    r.TesOpinion = text("TesOpinion");
    r.Tesman = text("Tesman");
    r.Tesnote = text("Tesnote");
}

void TTestSet::WriteRecord(const RTest& r)
{
    const auto set = [this](const char* name, const QVariant& value) {
        FieldByName(QLatin1String(name))->SetValue(value);
    };
    set("Id", r.Id);
    set("EmpId", r.EmpId);
    set("EmpCode", r.EmpCode);
    set("EmpName", r.EmpName);
    set("TesType", r.TesType);
    set("TesTerm", r.TesTerm);
    set("Testday", r.Testday);
    set("Tesmark", r.Tesmark);
    set("Tesgrade", r.Tesgrade);
    set("TesOpinion", r.TesOpinion);
    set("Tesman", r.Tesman);
    set("Tesnote", r.Tesnote);
}
