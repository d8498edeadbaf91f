#include "personnel/TEmpbackSet.h"

#include "data/TMessages.h"
#include "personnel/TDeptIdField.h"
#include "personnel/TEmpbackWhere.h"
#include "personnel/TEventDates.h"

#include <QSqlQuery>

const QString TEmpbackSet::kBaseSql = QStringLiteral(
    "select jo.Id, jo.EmpId, jo.OutDutyDate, jo.OutDeptId, jo.OutDuty, jo.Disdate, jo.Distype, jo.Disman, jo.Dismarks, "
    "jb.*, ji.Code as EmpCode, e.Name as EmpName from empjout jo, empback jb, employee e, empjoin ji "
    "where e.Id=jo.EmpId and jo.Id=jb.JoutId and e.Id=ji.EmpId");

namespace {

const QString kUpdate =
    QStringLiteral("update empback set Backdate=:Backdate, BackDeptId=:BackDeptId, BackDuty=:BackDuty, "
                   "Backman=:Backman, Backmarks=:Backmarks where JoutId=:Id");

QVariant TextOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

TEmpbackSet::TEmpbackSet()
{
    AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false);
    AddField(TFieldKind::Integer, QStringLiteral("JoutId"), -1, false);
    AddField(TFieldKind::Integer, QStringLiteral("EmpId"), -1, false);
    AddField(TFieldKind::WideString, QStringLiteral("EmpCode"), 50, true, QStringLiteral("档案号"));
    AddField(TFieldKind::WideString, QStringLiteral("EmpName"), 50, true, QStringLiteral("姓名"));
    AddField(TFieldKind::Date, QStringLiteral("OutDutydate"), -1, true, QStringLiteral("入职日期"));
    TDeptIdField out(DataSet(), QStringLiteral("DutyDeptPath"), QStringLiteral("DutyDeptName"),
                     QStringLiteral("OutDeptId"));
    out.NameFld()->SetDisplayLabel(QStringLiteral("离职部门"));
    out.PathFld()->SetDisplayLabel(QStringLiteral("离职部门"));
    AddField(TFieldKind::WideString, QStringLiteral("OutDuty"), 50, true, QStringLiteral("职务"));
    AddField(TFieldKind::Date, QStringLiteral("Disdate"), -1, true, QStringLiteral("离职日期"));
    AddField(TFieldKind::WideString, QStringLiteral("Distype"), 20, true, QStringLiteral("离职原因"));
    AddField(TFieldKind::WideString, QStringLiteral("Disman"), 20, true, QStringLiteral("离职批准人"));
    AddField(TFieldKind::Memo, QStringLiteral("Dismarks"), -1, true, QStringLiteral("离职叙述"));
    AddField(TFieldKind::Date, QStringLiteral("Backdate"), -1, true, QStringLiteral("复职日期"));
    TDeptIdField back(DataSet(), QStringLiteral("BackDeptPath"), QStringLiteral("BackDeptName"),
                      QStringLiteral("BackDeptId"));
    back.NameFld()->SetDisplayLabel(QStringLiteral("复职部门"));
    back.PathFld()->SetDisplayLabel(QStringLiteral("复职部门"));
    AddField(TFieldKind::WideString, QStringLiteral("BackDuty"), 50, true, QStringLiteral("复职职务"));
    AddField(TFieldKind::WideString, QStringLiteral("Backman"), 20, true, QStringLiteral("复职批准人"));
    AddField(TFieldKind::Memo, QStringLiteral("Backmarks"), -1, true, QStringLiteral("复职叙述"));
}

int TEmpbackSet::Open(TCustomWhere* criteria)
{
    QString conditions;
    if (criteria) {
        criteria->FlushEdits();
        conditions = criteria->Conditions(Database());
    }
    return OpenSql(kBaseSql + QLatin1Char(' ') + conditions);
}

bool TEmpbackSet::OpenById(int joutId)
{
    return OpenSql(kBaseSql + QStringLiteral(" and jo.Id=:Id"), {DBParam("Id", joutId)}) == 1;
}

void TEmpbackSet::ReadRecord(REmpback& r) const
{
    auto text = [this](const char* name) { return FieldByName(QLatin1String(name))->AsString(); };
    auto value = [this](const char* name) { return FieldByName(QLatin1String(name))->Value(); };
    r.JoutId = FieldByName(QStringLiteral("Id"))->AsInteger();
    const TField* version = DataSet().FindField(QStringLiteral("RowVer"));
    r.RowVer = version ? version->AsInteger() : 0;
    r.Stored = r.JoutId > 0;
    r.EmpId = FieldByName(QStringLiteral("EmpId"))->AsInteger();
    r.EmpCode = text("EmpCode");
    r.EmpName = text("EmpName");
    r.OutDutydate = value("OutDutydate");
    r.OutDeptId = text("OutDeptId");
    r.OutDeptPath = text("DutyDeptPath");
    r.OutDuty = text("OutDuty");
    r.Disdate = value("Disdate");
    r.Distype = text("Distype");
    r.Disman = text("Disman");
    r.Dismarks = text("Dismarks");
    r.Backdate = value("Backdate");
    r.BackDeptId = text("BackDeptId");
    r.BackDeptPath = text("BackDeptPath");
    r.BackDuty = text("BackDuty");
    r.Backman = text("Backman");
    r.Backmarks = text("Backmarks");
}

void TEmpbackSet::WriteRecord(const REmpback& r)
{
    auto set = [this](const char* name, const QVariant& value) { FieldByName(QLatin1String(name))->SetValue(value); };
    set("Id", r.JoutId);
    set("JoutId", r.JoutId);
    set("EmpId", r.EmpId);
    set("EmpCode", r.EmpCode);
    set("EmpName", r.EmpName);
    set("OutDutydate", r.OutDutydate);
    set("OutDeptId", TextOrNull(r.OutDeptId));
    set("OutDuty", r.OutDuty);
    set("Disdate", r.Disdate);
    set("Distype", r.Distype);
    set("Disman", r.Disman);
    set("Dismarks", r.Dismarks);
    set("Backdate", r.Backdate);
    set("BackDeptId", TextOrNull(r.BackDeptId));
    set("BackDuty", r.BackDuty);
    set("Backman", r.Backman);
    set("Backmarks", r.Backmarks);
}

bool TEmpbackSet::Save(REmpback& record)
{
    TDatabase& db = Database();
    TDataSet& ds = DataSet();
    const bool cached = ds.Active() && ds.Locate(QStringLiteral("Id"), record.JoutId);
    if (record.Stored && !cached)
        return false;
    try {
        TTransaction transaction(db);
        if (record.Stored) {
            ds.Edit();
            WriteRecord(record);
            if (TField* version = ds.FindField(QStringLiteral("RowVer")))
                version->SetValue(record.RowVer);
            FlushEdits();
            TRecordConflict::Update(db, TableName(), QStringLiteral("JoutId"), kUpdate,
                                    {DBParam("Backdate", record.Backdate),
                                     DBParam("BackDeptId", TextOrNull(record.BackDeptId)),
                                     DBParam("BackDuty", record.BackDuty), DBParam("Backman", record.Backman),
                                     DBParam("Backmarks", record.Backmarks), DBParam("Id", record.JoutId)},
                                    ds);
        } else {
            // A dimission has one reinstatement; the employee must still be departed under it.
            if (db.OpenQuery(QStringLiteral("select JoutId from empback where JoutId=:JoutId"),
                             {DBParam("JoutId", record.JoutId)})
                    .next())
                return false;
            if (db.ExecSql(QStringLiteral("insert into empback(Backdate, BackDeptId, BackDuty, Backman, Backmarks, "
                                          "JoutId, RowVer)values(:Backdate,:BackDeptId,:BackDuty,:Backman,:Backmarks,"
                                          ":JoutId, 0)"),
                           {DBParam("Backdate", record.Backdate), DBParam("BackDeptId", TextOrNull(record.BackDeptId)),
                            DBParam("BackDuty", record.BackDuty), DBParam("Backman", record.Backman),
                            DBParam("Backmarks", record.Backmarks), DBParam("JoutId", record.JoutId)}) != 1 ||
                db.ExecSql(
                    QStringLiteral(
                        "update employee set JoutId=null, RowVer=coalesce(RowVer,0)+1 where Id=:Id and JoutId=:JoutId"),
                    {DBParam("Id", record.EmpId), DBParam("JoutId", record.JoutId)}) != 1)
                return false;
            if (ds.Active()) {
                ds.Append();
                WriteRecord(record);
                if (TField* version = ds.FindField(QStringLiteral("RowVer")))
                    version->SetValue(0);
            }
        }
        db.Announce(QStringLiteral("employee"), record.EmpId, this);
        transaction.Commit();
    } catch (const TRecordConflict&) {
        CancelEdits();
        throw;
    } catch (const TQmError& e) {
        CancelEdits();
        ShowError(e);
        return false;
    }
    if (ds.Active()) {
        PostEdits();
        ReadRecord(record);
    } else {
        record.Stored = true;
    }
    return true;
}

bool TEmpbackSet::Step(REmpback& record, bool forward)
{
    TDataSet& ds = DataSet();
    if (!ds.Active() || ds.IsEmpty())
        return false;
    ds.Locate(QStringLiteral("Id"), record.JoutId);
    forward ? ds.Next() : ds.Prior();
    ReadRecord(record);
    return true;
}

bool TEmpbackSet::Prior(REmpback& record)
{
    return Step(record, false);
}

bool TEmpbackSet::Next(REmpback& record)
{
    return Step(record, true);
}

bool TEmpbackSet::Delete(int joutId)
{
    TDataSet& ds = DataSet();
    if (!ds.Active() || !ds.Locate(QStringLiteral("Id"), joutId))
        return false;
    REmpback record;
    ReadRecord(record);
    if (!UndoReinstatement(record))
        return false;
    ds.Delete();
    return true;
}

bool TEmpbackSet::Navigate(int joutId, int direction, REmpback& record)
{
    const QString condition = direction == 0   ? QStringLiteral("jo.Id=:Id")
                              : direction == 1 ? QStringLiteral("jo.Id>:Id order by jo.Id")
                                               : QStringLiteral("jo.Id<:Id order by jo.Id desc");
    TEmpbackSet store;
    QString sql = kBaseSql + QStringLiteral(" and ") + condition;
    sql.replace(0, 6, QStringLiteral("select top 1"));
    if (store.OpenSql(sql, {DBParam("Id", joutId)}) == 0)
        return false;
    REmpback found;
    store.ReadRecord(found);
    if (found.JoutId < 1)
        return false;
    record = found;
    return true;
}

bool TEmpbackSet::SaveRecord(REmpback& record)
{
    TEmpbackSet store;
    if (record.Stored && !store.OpenById(record.JoutId))
        return false;
    return store.Save(record);
}

void TEmpbackSet::PrintById(int joutId)
{
    TEmpbackSet store;
    if (!store.OpenById(joutId) || !PrintHook())
        return;
    store.FlushEdits();
    PrintHook()(16, {&store.Query()}, {});
}

bool TEmpbackSet::CanDeleteReinstatement(const REmpback& record)
{
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select DisDate from empjout where Id=(select JoutId from employee where Id=:EmpId)"),
        {DBParam("EmpId", record.EmpId)});
    if (!q.next())
        return true;
    ShowInfo(QStringLiteral("%1%2离职,不能删除.").arg(record.EmpName, TEventDates::Since(q.value(0))));
    return false;
}

bool TEmpbackSet::UndoReinstatement(const REmpback& record)
{
    TDatabase& db = AppDatabase();
    TTransaction transaction(db);
    if (db.ExecSql(
            QStringLiteral(
                "update employee set JoutId=:JoutId, RowVer=coalesce(RowVer,0)+1 where Id=:EmpId and JoutId is null"),
            {DBParam("JoutId", record.JoutId), DBParam("EmpId", record.EmpId)}) != 1)
        return false;
    if (db.ExecSql(QStringLiteral("delete from empback where JoutId=:JoutId"), {DBParam("JoutId", record.JoutId)}) != 1)
        return false;
    db.Announce(QStringLiteral("employee"));
    transaction.Commit();
    return true;
}
