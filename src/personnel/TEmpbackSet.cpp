#include "personnel/TEmpbackSet.h"

#include "personnel/TDeptIdField.h"
#include "personnel/TEventDates.h"

void TEmpbackSet::AddOwnField(TDataSet& fields, const QString& column)
{
    const bool out = column == QLatin1String("OutDeptId");
    if (!out && column != QLatin1String("BackDeptId"))
        return; // the path lookups come with their codes
    TDeptIdField dept(fields, out ? QStringLiteral("DutyDeptPath") : QStringLiteral("BackDeptPath"),
                      out ? QStringLiteral("DutyDeptName") : QStringLiteral("BackDeptName"), column);
    const QString label = out ? QStringLiteral("离职部门") : QStringLiteral("复职部门");
    dept.NameFld()->SetDisplayLabel(label);
    dept.PathFld()->SetDisplayLabel(label);
}

const TRecordDef<REmpback>& TEmpbackSet::Definition()
{
    using T = TColumnType;
    using R = REmpback;
    static const TRecordDef<R> def = TRecordDef<R>("empback")
                                         .Key("JoutId", &R::JoutId)
                                         .Versioned()
                                         .Listed("EmpId", T::Integer, 0, &R::EmpId, nullptr)
                                         .Listed("EmpCode", T::Text, 50, &R::EmpCode, "档案号")
                                         .Listed("EmpName", T::Text, 50, &R::EmpName, "姓名")
                                         .Listed("OutDutydate", T::Date, 0, &R::OutDutydate, "入职日期")
                                         .Listed("OutDeptId", T::Text, 50, &R::OutDeptId, nullptr)
                                         .OwnField()
                                         .EmptyAsNull()
                                         .Calculated("DutyDeptPath", &R::OutDeptPath)
                                         .Listed("OutDuty", T::Text, 50, &R::OutDuty, "职务")
                                         .Listed("Disdate", T::Date, 0, &R::Disdate, "离职日期")
                                         .Listed("Distype", T::Text, 20, &R::Distype, "离职原因")
                                         .Listed("Disman", T::Text, 20, &R::Disman, "离职批准人")
                                         .Listed("Dismarks", T::Memo, 0, &R::Dismarks, "离职叙述")
                                         .Col("Backdate", T::Date, &R::Backdate, "复职日期")
                                         .Text("BackDeptId", 50, &R::BackDeptId, nullptr)
                                         .OwnField()
                                         .EmptyAsNull()
                                         .Calculated("BackDeptPath", &R::BackDeptPath)
                                         .Text("BackDuty", 50, &R::BackDuty, "复职职务")
                                         .Text("Backman", 20, &R::Backman, "复职批准人")
                                         .Col("Backmarks", T::Memo, &R::Backmarks, "复职叙述");
    return def;
}

QString TEmpbackSet::BaseSql() const
{
    return QStringLiteral(
        "select jo.Id, jo.EmpId, jo.OutDutyDate, jo.OutDeptId, jo.OutDuty, jo.Disdate, jo.Distype, jo.Disman, "
        "jo.Dismarks, jb.*, ji.Code as EmpCode, e.Name as EmpName from empjout jo, empback jb, employee e, empjoin ji "
        "where e.Id=jo.EmpId and jo.Id=jb.JoutId and e.Id=ji.EmpId %s");
}

void TEmpbackSet::ReadRecord(REmpback& r) const
{
    TEntitySet::ReadRecord(r);
    r.JoutId = FieldByName(QStringLiteral("Id"))->AsInteger();
    const TField* version = DataSet().FindField(QStringLiteral("RowVer"));
    r.RowVer = version ? version->AsInteger() : 0;
    r.Stored = r.JoutId > 0;
}

bool TEmpbackSet::SaveRow()
{
    return WriteEdit([this] {
        FlushEdits();
        TDatabase& db = Database();
        const int joutId = FieldByName(QStringLiteral("Id"))->AsInteger();
        const int empId = FieldByName(QStringLiteral("EmpId"))->AsInteger();
        TTransaction transaction(db);
        if (DataSet().GetState() == TDataSet::State::Edit) {
            const TDBParameters params = RowParams(UpdateSql(), joutId);
            const TChangeLog::TRowImage before = TChangeLog::ReadRow(db, TableName(), KeyColumn(), joutId);
            TRecordConflict::Update(db, TableName(), KeyColumn(), UpdateSql(), params, DataSet());
            TChangeLog::Updated(db, TableName(), joutId, before, params, empId);
        } else {
            // A dimission has one reinstatement; the employee must still be departed under it.
            if (db.OpenQuery(QStringLiteral("select JoutId from empback where JoutId=:JoutId"),
                             {DBParam("JoutId", joutId)})
                    .next())
                return false;
            // A new reinstatement starts at version 0.
            const QString insert = QStringLiteral("insert into empback(Backdate, BackDeptId, BackDuty, Backman, "
                                                  "Backmarks, JoutId, RowVer)values(:Backdate,:BackDeptId,:BackDuty,"
                                                  ":Backman,:Backmarks,:JoutId, 0)");
            const TDBParameters params = RowParams(insert, joutId);
            if (db.ExecSql(insert, params) != 1 ||
                db.ExecSql(
                    QStringLiteral(
                        "update employee set JoutId=null, RowVer=coalesce(RowVer,0)+1 where Id=:Id and JoutId=:JoutId"),
                    {DBParam("Id", empId), DBParam("JoutId", joutId)}) != 1)
                return false;
            TChangeLog::Inserted(db, TableName(), joutId, params, empId);
            if (TField* version = DataSet().FindField(QStringLiteral("RowVer")))
                version->SetValue(0);
        }
        transaction.Commit();
        return true;
    });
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

bool TEmpbackSet::CanDeleteReinstatement(const REmpback& record)
{
    return TEventDates::NoLaterEvent(
        QStringLiteral("select DisDate from empjout where Id=(select JoutId from employee where Id=:EmpId)"),
        {DBParam("EmpId", record.EmpId)}, record.EmpName, QStringLiteral("离职"));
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
    TChangeLog::Deleting(db, QStringLiteral("empback"), QStringLiteral("JoutId"), record.JoutId, record.EmpId);
    if (db.ExecSql(QStringLiteral("delete from empback where JoutId=:JoutId"), {DBParam("JoutId", record.JoutId)}) != 1)
        return false;
    db.Announce(QStringLiteral("employee"));
    transaction.Commit();
    return true;
}
