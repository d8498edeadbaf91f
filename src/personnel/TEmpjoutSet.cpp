#include "personnel/TEmpjoutSet.h"

#include "data/TMessages.h"
#include "personnel/TDeptIdField.h"
#include "personnel/TEmpoffWhere.h"
#include "personnel/TEventDates.h"

#include <QSqlQuery>

TEmpjoutSet::TEmpjoutSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, true);
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("EmpCode"), 50, true, QStringLiteral("档案号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
    AddField(TFieldKind::Date, QStringLiteral("OutDutyDate"), -1, true, QStringLiteral("入职日期"));
    TDeptIdField(DataSet(), QStringLiteral("OutDeptPath"), QStringLiteral("OutDeptName"), QStringLiteral("OutDeptId"));
    AddField(TFieldKind::WideString, QStringLiteral("OutDuty"), 50, true, QStringLiteral("职务"));
    AddField(TFieldKind::Date, QStringLiteral("Disdate"), -1, true, QStringLiteral("离职日期"));
    AddField(TFieldKind::WideString, QStringLiteral("Distype"), 20, true, QStringLiteral("离职原因"));
    AddField(TFieldKind::WideString, QStringLiteral("Disman"), 20, true, QStringLiteral("离职批准人"));
    AddField(TFieldKind::Memo, QStringLiteral("Dismarks"), -1, true, QStringLiteral("离职叙述"));
}

QString TEmpjoutSet::BaseSql() const
{
    return QStringLiteral("select jo.*, ji.Code as EmpCode, e.Name as EmpName from empjout jo, employee e, empjoin ji "
                          "where jo.EmpId=e.Id and e.Id=ji.EmpId %s");
}

QString TEmpjoutSet::UpdateSql() const
{
    return QStringLiteral("update empjout set EmpId=:EmpId, OutDutyDate=:OutDutyDate, OutDeptId=:OutDeptId, "
                          "OutDuty=:OutDuty, Disdate=:Disdate, Distype=:Distype, Disman=:Disman, Dismarks=:Dismarks "
                          "where Id=:Id");
}

QString TEmpjoutSet::InsertSql() const
{
    return QStringLiteral("insert into empjout(EmpId, OutDutyDate, OutDeptId, OutDuty, Disdate, Distype, Disman, "
                          "Dismarks, Id)values(:EmpId,:OutDutyDate,:OutDeptId,:OutDuty,:Disdate,:Distype,:Disman,"
                          ":Dismarks,:Id)");
}

void TEmpjoutSet::ReadRecord(REmpjout& r) const
{
    auto text = [this](const char* name) { return FieldByName(QLatin1String(name))->AsString(); };
    r.Id = FieldByName(QStringLiteral("Id"))->AsInteger();
    r.EmpId = FieldByName(QStringLiteral("EmpId"))->AsInteger();
    r.EmpCode = text("EmpCode");
    r.EmpName = text("EmpName");
    r.OutDutyDate = FieldByName(QStringLiteral("OutDutyDate"))->Value();
    r.OutDeptId = text("OutDeptId");
    r.OutDeptPath = text("OutDeptPath");
    r.OutDuty = text("OutDuty");
    r.Disdate = FieldByName(QStringLiteral("Disdate"))->Value();
    r.Distype = text("Distype");
    r.Disman = text("Disman");
    r.Dismarks = text("Dismarks");
}

void TEmpjoutSet::WriteRecord(const REmpjout& r)
{
    auto set = [this](const char* name, const QVariant& value) { FieldByName(QLatin1String(name))->SetValue(value); };
    set("Id", r.Id);
    set("EmpId", r.EmpId);
    set("EmpCode", r.EmpCode);
    set("EmpName", r.EmpName);
    set("OutDutyDate", r.OutDutyDate);
    set("OutDeptId", r.OutDeptId.isEmpty() ? QVariant() : QVariant(r.OutDeptId));
    set("OutDuty", r.OutDuty);
    set("Disdate", r.Disdate);
    set("Distype", r.Distype);
    set("Disman", r.Disman);
    set("Dismarks", r.Dismarks);
}

int TEmpjoutSet::OpenWhere(TEmpoffWhere* criteria)
{
    return Open(criteria);
}

bool TEmpjoutSet::Save(REmpjout& record)
{
    TTransaction transaction(Database());
    const bool isNew = record.Id <= 0;
    REmpjout saved = record;
    if (!TEntitySet::Save(saved))
        return false;
    if (isNew &&
        Database().ExecSql(
            QStringLiteral(
                "update employee set JoutId=:JoutId, RowVer=coalesce(RowVer,0)+1 where Id=:Id and JoutId is null"),
            {DBParam("JoutId", saved.Id), DBParam("Id", saved.EmpId)}) != 1) {
        // Left already: the row goes again with the transaction, and from the cache.
        if (DataSet().Locate(QStringLiteral("Id"), saved.Id))
            DataSet().Delete();
        return false;
    }
    Database().Announce(QStringLiteral("employee"), saved.EmpId);
    transaction.Commit();
    record = saved;
    return true;
}

bool TEmpjoutSet::Delete(int id)
{
    REmpjout record;
    record.Id = id;
    if (!UndoDimission(record))
        return false;
    if (DataSet().Active() && DataSet().Locate(QStringLiteral("Id"), id))
        DataSet().Delete();
    return true;
}

bool TEmpjoutSet::FetchDimission(int id, int direction, REmpjout& record)
{
    return Navigate(id, direction == 0 ? 0 : direction == 1 ? 1 : 2, record);
}

bool TEmpjoutSet::CanDeleteDimission(const REmpjout& record)
{
    QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select BackDate from empback where JoutId=:JoutId"),
                                          {DBParam("JoutId", record.Id)});
    if (!q.next())
        return true;
    ShowInfo(QStringLiteral("%1%2复职,不能删除.").arg(record.EmpName, TEventDates::Since(q.value(0))));
    return false;
}

bool TEmpjoutSet::UndoDimission(const REmpjout& record)
{
    TDatabase& db = AppDatabase();
    TTransaction transaction(db);
    if (db.ExecSql(QStringLiteral("update employee set JoutId=null, RowVer=coalesce(RowVer,0)+1 where JoutId=:JoutId"),
                   {DBParam("JoutId", record.Id)}) != 1)
        return false;
    if (db.ExecSql(QStringLiteral("delete from empjout where Id=:JoutId and not Id in "
                                  "(select JoutId from empback where JoutId=:JoutId2)"),
                   {DBParam("JoutId", record.Id), DBParam("JoutId2", record.Id)}) != 1)
        return false;
    db.Announce(QStringLiteral("employee"));
    transaction.Commit();
    return true;
}

bool TEmpjoutSet::DeleteById(int id)
{
    REmpjout record;
    record.Id = id;
    return UndoDimission(record);
}
