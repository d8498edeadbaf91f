/*
 * Keeps the register of departed employees, joining employee, empjoin and the empjout row that the
 * employee's JoutId names. The constructor adds the employee and employment fields plus four
 * dimission fields. Open and OpenWhere filter by dimission criteria on alias d and by person
 * criteria. SaveRecord fills the cache, then inside WriteEdit writes the person, employment,
 * images and the current empjout row in one transaction, logging the change. Deletion goes through
 * TEmponSet::DeleteEmployee. CancelDimission removes the dimission and clears JoutId together.
 * FetchDeparted reads one person through a temporary set.
 */
#include "personnel/TEmpoffSet.h"

#include "data/TChangeLog.h"
#include "data/TMessageHandler.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "personnel/TEmployeeFields.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/TEmpoffWhere.h"
#include "personnel/TEmponSet.h"
#include "personnel/TEmponWhere.h"

const QString TEmpoffSet::kBaseSql =
    QStringLiteral("select e.*, i.*, d.Disdate, d.Distype, d.Disman, d.Dismarks from employee e, empjoin i, empjout d "
                   "where e.Id=i.EmpId and e.JoutId=d.Id");

TEmpoffSet::TEmpoffSet()
{
    TEmployeeFields::AddEmployeeFields(DataSet(), true);
    TEmployeeFields::AddEmploymentFields(DataSet());
    AddField(TFieldKind::Date, QStringLiteral("Disdate"), -1, true, QStringLiteral("离职日期"));
    AddField(TFieldKind::WideString, QStringLiteral("Distype"), 20, true, QStringLiteral("离职原因"));
    AddField(TFieldKind::Memo, QStringLiteral("Dismarks"), -1, true, QStringLiteral("离职描述"));
    AddField(TFieldKind::WideString, QStringLiteral("Disman"), 20, true, QStringLiteral("离职批准人"));
}

int TEmpoffSet::Open(TCustomWhere* criteria)
{
    // When criteria is not a TEmpoffWhere, the cast gives null, so only the person criteria from
    // SetPersonCriteria apply.
    return OpenWhere(dynamic_cast<TEmpoffWhere*>(criteria), m_person);
}

bool TEmpoffSet::Delete(int id)
{
    REmployee employee;
    employee.Id = id;
    return DeleteRecord(employee);
}

int TEmpoffSet::OpenWhere(TEmpoffWhere* dimission, TEmponWhere* person)
{
    QString conditions;
    if (dimission) {
        dimission->FlushEdits();
        // The dimission columns are read through alias d, which kBaseSql gives to empjout.
        conditions += dimission->ConditionsOn(Database(), QStringLiteral("d"));
    }
    conditions += TCustomWhere::ConditionsOf(person, Database());
    return OpenSql(kBaseSql + QLatin1Char(' ') + conditions);
}

bool TEmpoffSet::FillPrintSets(int id, TDataSet& card, TDataSet& images)
{
    // The shared template runs with this class, so the card is read through this register's query
    // and a person still on the job gives false.
    return TEmponSet::FillPrintSetsIn<TEmpoffSet>(id, card, images);
}

bool TEmpoffSet::OpenById(int id)
{
    // True only for a departed person, because the join needs a JoutId that names an empjout row.
    return OpenSql(kBaseSql + QStringLiteral(" and e.Id=:Id"), {DBParam("Id", id)}) == 1;
}

void TEmpoffSet::ReadRecords(REmployee& employee, REmpjoin& employment, REmpimgs& images, REmpjout& dimission)
{
    TEmponSet::ReadProfile(DataSet(), employee, employment, images);
    // Starting from an empty value keeps fields of an earlier dimission from surviving in the
    // record.
    dimission = REmpjout{};
    dimission.Id = employee.JoutId.toInt();
    dimission.EmpId = employee.Id;
    dimission.EmpCode = employment.Code;
    dimission.EmpName = employee.Name;
    dimission.Disdate = FieldByName(QStringLiteral("Disdate"))->Value();
    dimission.Distype = FieldByName(QStringLiteral("Distype"))->AsString();
    dimission.Disman = FieldByName(QStringLiteral("Disman"))->AsString();
    dimission.Dismarks = FieldByName(QStringLiteral("Dismarks"))->AsString();
    // The out-of-duty fields come from the employment row, as SaveRecord stores them (OutDutyDate
    // from Joindate).
    dimission.OutDutyDate = employment.JoinDate;
    dimission.OutDeptId = employment.DutyDeptId;
    dimission.OutDuty = employment.DutyName;
}

bool TEmpoffSet::SaveRecord(REmployee& employee, REmpjoin& employment, REmpjout& dimission, REmpimgs& images)
{
    // A key of 0 or less is refused: this register edits existing persons and never creates one.
    if (employee.Id <= 0 || !EditOrAppend(employee.Id))
        return false;
    TDataSet& ds = DataSet();
    TEmployeeFields::WriteEmployee(ds, employee);
    TEmployeeFields::WriteEmployment(ds, employment);
    FieldByName(QStringLiteral("Disdate"))->SetValue(dimission.Disdate);
    FieldByName(QStringLiteral("Distype"))->SetValue(dimission.Distype);
    FieldByName(QStringLiteral("Disman"))->SetValue(dimission.Disman);
    FieldByName(QStringLiteral("Dismarks"))->SetValue(dimission.Dismarks);
    // The transaction works on a copy, so the caller's image list keeps its states when the save
    // fails. On success the copy, with its new ids and removed images gone, replaces it.
    REmpimgs saved = images;
    const bool written = WriteEdit([&] {
        TTransaction transaction(Database());
        TEmployeeRows::WriteEmployee(ds, employee.Photo);
        TEmployeeRows::WriteEmployment(ds);
        TEmployeeRows::SaveImages(employee.Id, saved);
        // The department is read back from the cache after WriteEmployment, and an empty code goes
        // to empjout as null.
        const QString dept = ds.FieldByName(QStringLiteral("DutyDeptId"))->AsString();
        const QVariant joutId = ds.FieldByName(QStringLiteral("JoutId"))->Value();
        // The row image is taken before the update so that the change log can record the values
        // being replaced.
        const TChangeLog::TRowImage before =
            TChangeLog::ReadRow(Database(), QStringLiteral("empjout"), QStringLiteral("Id"), joutId);
        // The update must hit exactly one row. Otherwise the error is thrown before Commit.
        if (Database().ExecSql(
                QStringLiteral(
                    "update empjout set OutDutyDate=:DutyDate, OutDeptId=:DutyDeptId, OutDuty=:DutyName, "
                    "Disdate=:Disdate, Distype=:Distype, Disman=:Disman, Dismarks=:Dismarks where Id=:JoutId"),
                {DBParam("DutyDate", ds.FieldByName(QStringLiteral("Joindate"))->Value()),
                 DBParam("DutyDeptId", dept.isEmpty() ? QVariant() : QVariant(dept)),
                 DBParam("DutyName", ds.FieldByName(QStringLiteral("DutyName"))->Value()),
                 DBParam("Disdate", dimission.Disdate), DBParam("Distype", dimission.Distype),
                 DBParam("Disman", dimission.Disman), DBParam("Dismarks", dimission.Dismarks),
                 DBParam("JoutId", joutId)}) != 1)
            throw TQmError(QStringLiteral("表empjout保存失败"));
        TChangeLog::Updated(Database(), QStringLiteral("empjout"), QStringLiteral("Id"), joutId, before);
        Database().Announce(QStringLiteral("employee"));
        transaction.Commit();
        return true;
    });
    if (!written)
        return false;
    PostEdits();
    // The profile and dimission are read again from the posted row. The images are then replaced
    // by the saved copy.
    ReadRecords(employee, employment, images, dimission);
    images = saved;
    return true;
}

bool TEmpoffSet::DeleteRecord(const REmployee& employee)
{
    // The person must be in the open register. Otherwise nothing is deleted and the result is
    // false.
    if (!DataSet().Active() || !DataSet().Locate(QStringLiteral("Id"), employee.Id))
        return false;
    if (!TEmponSet::DeleteEmployee(employee))
        return false;
    // The cached row is removed only after the stored person is gone.
    DataSet().Delete();
    return true;
}

bool TEmpoffSet::CancelDimission(const REmployee& employee)
{
    if (!MessageHandler()->Confirm(TMessageHandler::Kind::Warning,
                                   QStringLiteral("\r\n确定要撤消%1的离职记录吗?\t").arg(employee.Name)))
        return false;
    TDatabase& db = Database();
    bool done = false;
    {
        TTransaction transaction(db);
        // The row is located inside the transaction so that JoutId is read from the person being
        // cancelled. A missing row raises an error naming the person and key.
        if (!DataSet().Active() || !DataSet().Locate(QStringLiteral("Id"), employee.Id))
            throw TQmError(QStringLiteral("不能定位%1Id=%2").arg(employee.Name).arg(employee.Id));
        const QVariant joutId = FieldByName(QStringLiteral("JoutId"))->Value();
        const TChangeLog::TRowImage dimission =
            TChangeLog::ReadRow(db, QStringLiteral("empjout"), QStringLiteral("Id"), joutId);
        // The delete skips a dimission that has an empback row. The update requires the employee
        // to still point at this dimission. Because of &&, the update runs only when the delete
        // removed one row.
        done =
            db.ExecSql(QStringLiteral("delete from empjout where Id=:JoutId and not Id in "
                                      "(select JoutId from empback where JoutId=:JoutId2)"),
                       {DBParam("JoutId", joutId), DBParam("JoutId2", joutId)}) == 1 &&
            db.ExecSql(
                QStringLiteral(
                    "update employee set JoutId=null, RowVer=coalesce(RowVer,0)+1 where Id=:EmpId and JoutId=:JoutId"),
                {DBParam("EmpId", employee.Id), DBParam("JoutId", joutId)}) == 1;
        // Either both or neither: a dimission deleted while the person still points at it
        // would leave a departed person without his dimission.
        if (done) {
            // The log gets the row image read before the delete.
            TChangeLog::Deleted(db, QStringLiteral("empjout"), joutId, dimission);
            db.Announce(QStringLiteral("employee"), employee.Id);
            transaction.Commit();
        }
    }
    // The message is shown after the transaction scope has closed. Without a commit, done stays
    // false.
    if (!done) {
        ShowInfo(QStringLiteral("操作失败, 没有返回成功标志, 记录已删除或已复职."));
        return false;
    }
    // The person is back on the job, so the row leaves the departed register.
    DataSet().Delete();
    return true;
}

bool TEmpoffSet::FetchDeparted(int id, int direction, REmployee& employee, REmpjoin& employment, REmpimgs& images,
                               REmpjout& dimission)
{
    // A temporary set leaves the caller's register and its position untouched.
    TEmpoffSet set;
    QString sql = kBaseSql + KeyStepCondition(QStringLiteral("e.Id"), direction);
    // The first 6 characters, "select", are replaced, so the query starts "select top 1 e.*, i.*,
    // ..." and returns at most the one neighbouring or matching person.
    sql.replace(0, 6, QStringLiteral("select top 1"));
    if (set.OpenSql(sql, {DBParam("Id", id)}) == 0)
        return false;
    set.ReadRecords(employee, employment, images, dimission);
    return true;
}
