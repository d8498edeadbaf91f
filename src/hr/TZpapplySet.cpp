/*
 * Handles recruitment applications: listing applications whose person has not joined; reading,
 * navigating and saving an applicant with the person row and images; finding an earlier applicant;
 * deleting; and printing. A save writes the person first, then the application with the person's
 * id, then the images. All of this runs in one transaction, committed only when SaveRow succeeds.
 * A delete refuses any person with an employment row, and removes the person together with the
 * last application.
 */
#include "hr/TZpapplySet.h"

#include "data/TMessages.h"
#include "data/TTransaction.h"
#include "hr/TEmpjoinSet.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/TEmployeeSet.h"
#include "personnel/TIdentityNumber.h"
#include "security/TOperator.h"

#include <QSqlQuery>

namespace {

// Raised when a delete meets an employment row; this is checked before the delete and again after
// the person row is gone.
const QString kJoined = QStringLiteral("该人员已入职,不能删除");

} // namespace

const TRecordDef<RZpapply>& TZpapplySet::Definition()
{
    using T = TColumnType;
    using R = RZpapply;
    // The Emp fields and JobName are listed values filled by the joins of BaseSql or by
    // CopyPersonInto; JobId is stored but hidden.
    static const TRecordDef<R> def = TRecordDef<R>("Zpapply")
                                         .Key("Id", &R::Id, "Id")
                                         .Versioned()
                                         .Col("EmpId", T::Integer, &R::EmpId)
                                         .Listed("EmpName", T::Text, 30, &R::EmpName, "应聘人")
                                         .Listed("EmpSex", T::Text, 50, &R::EmpSex, "性别")
                                         .Listed("EmpBirthday", T::Date, 0, &R::EmpBirthday, "出生日期")
                                         .Listed("EmpNative", T::Text, 50, &R::EmpNative, "籍贯")
                                         .Listed("EmpTel", T::Text, 50, &R::EmpTel, "联系电话")
                                         .Listed("EmpIdcode", T::Text, 50, &R::EmpIdcode, "身份证号")
                                         .Col("JobId", T::Integer, &R::JobId, "JobId")
                                         .Hidden()
                                         .Listed("JobName", T::Text, 50, &R::JobName, "应聘岗位")
                                         .Col("Faceday", T::Date, &R::Faceday, "面试日期")
                                         .Text("Faceman", 50, &R::Faceman, "面试人")
                                         .Col("FaceContent", T::Memo, &R::FaceContent, "面试内容")
                                         .Col("FaceResult", T::Memo, &R::FaceResult, "面试结果")
                                         .Text("Checkman", 50, &R::Checkman, "审核人")
                                         .Col("Checkday", T::Date, &R::Checkday, "审核日期")
                                         .Text("CheckWords", 50, &R::CheckWords, "审核意见")
                                         .Col("Notes", T::Memo, &R::Notes, "备注");
    return def;
}

// The joins are inner, so an application appears only while its person row and its job row both
// exist.
QString TZpapplySet::BaseSql() const
{
    // A person with an employment row has joined: not an applicant any more.
    return QStringLiteral("select Zpapply.*, e.Name as EmpName, e.Sex as EmpSex, e.Birthday as EmpBirthday, "
                          "e.Native as EmpNative, e.Tel as EmpTel, e.Idcode as EmpIdcode, zj.JobName from Zpapply, "
                          "employee e, Zpjobs zj where Zpapply.JobId=zj.Id and Zpapply.EmpId=e.Id and "
                          "not exists (select 1 from empjoin ji where ji.EmpId=Zpapply.EmpId) %s");
}

void TZpapplySet::ReadApplicant(REmployee& employee, RZpapply& apply, REmpimgs& images) const
{
    // The application is read with its version. employee is cleared before FetchPerson, so it
    // starts from defaults rather than keeping the previous person's values.
    ReadWithVersion(apply);
    employee = REmployee();
    TEmployeeSet::FetchPerson(apply.EmpId, employee);
    TEmployeeRows::LoadImages(apply.EmpId, images);
}

// Copies the six person fields the list shows into the application, so a saved row carries the
// person as just written.
void TZpapplySet::CopyPersonInto(const REmployee& person, RZpapply& apply)
{
    apply.EmpName = person.Name;
    apply.EmpSex = person.Sex;
    apply.EmpNative = person.Native;
    apply.EmpTel = person.Tel;
    apply.EmpIdcode = person.IdCode;
    apply.EmpBirthday = person.Birthday;
}

bool TZpapplySet::SaveApplicant(REmployee& employee, RZpapply& apply, REmpimgs& images)
{
    // Right 37 is the applicants' own; right 9 (saving a person's file) serves as well.
    if (!CurrentOperator().HasRight(9))
        CurrentOperator().CheckRight(37);
    // Stops when the application cannot be edited or appended. The person and images are worked on
    // as copies, so the caller's records change only after a successful save.
    if (!EditOrAppend(apply.Id))
        return false;
    REmployee person = employee;
    REmpimgs saved = images;
    const bool ok = WriteEdit([&] {
        TTransaction transaction(Database());
        TEmployeeSet persons;
        // A person with Id 0 or less is written as new. An existing person must still be found;
        // otherwise nothing is written and the save fails with the message below. row.EmpId is
        // read from person only after WriteRecord.
        if (person.Id <= 0 || persons.OpenById(person.Id)) {
            persons.WriteRecord(person);
            RZpapply row = apply;
            row.EmpId = person.Id;
            CopyPersonInto(person, row);
            WriteRecord(row);
            // For an existing application, the RowVer field is set to the version apply was read
            // with; a new application leaves it as WriteRecord wrote it.
            if (TField* version = DataSet().FindField(QStringLiteral("RowVer")); version && apply.Id > 0)
                version->SetValue(apply.RowVer);
            if (SaveRow()) {
                TEmployeeRows::SaveImages(person.Id, saved);
                Database().Announce(QStringLiteral("employee"), person.Id, this);
                transaction.Commit();
                return true;
            }
        }
        ShowInfo(QStringLiteral("保存失败, 没有返回有效标志"));
        return false;
    });
    // On failure the pending edits are cancelled. On success they are posted, the application is
    // read again, and employee and images take the saved copies.
    if (!ok) {
        CancelEdits();
        return false;
    }
    PostEdits();
    ReadWithVersion(apply);
    employee = person;
    images = saved;
    return true;
}

// When the move fails, false is returned and employee and images keep their old contents;
// otherwise both are reloaded for the application reached.
bool TZpapplySet::NavigateApplicant(int id, int direction, REmployee& employee, RZpapply& apply, REmpimgs& images)
{
    if (!Navigate(id, direction, apply))
        return false;
    employee = REmployee();
    TEmployeeSet::FetchPerson(apply.EmpId, employee);
    TEmployeeRows::LoadImages(apply.EmpId, images);
    return true;
}

int TZpapplySet::ExistingApplicant(const QString& name, const QString& idCode)
{
    // An empty name or number gives 0 without a query. A number with no problem is also compared
    // in the form Eighteen gives. Only people with an application and no employment row count, and
    // the lowest id wins.
    const QString number = TIdentityNumber::Normalised(idCode);
    if (name.trimmed().isEmpty() || number.isEmpty())
        return 0;
    const QString eighteen = TIdentityNumber::Problem(number).isEmpty() ? TIdentityNumber::Eighteen(number) : number;
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select top 1 e.Id from employee e where e.Name=:Name and "
                       "(upper(e.IdCode)=:Typed or upper(e.IdCode)=:Eighteen) and "
                       "not exists (select EmpId from empjoin j where j.EmpId=e.Id) and "
                       "exists (select Id from Zpapply a where a.EmpId=e.Id) order by e.Id"),
        {DBParam("Name", name.trimmed()), DBParam("Typed", number), DBParam("Eighteen", eighteen)});
    return q.next() ? q.value(0).toInt() : 0;
}

bool TZpapplySet::DeleteById(int id)
{
    // Needs right 38. A missing application returns false before any change, and an already joined
    // person raises kJoined.
    CurrentOperator().CheckRight(38);
    TDatabase& db = AppDatabase();
    TTransaction transaction(db);
    QSqlQuery q = db.OpenQuery(QStringLiteral("select EmpId from Zpapply where Id=:Id"), {DBParam("Id", id)});
    if (!q.next())
        return false;
    const int empId = q.value(0).toInt();
    if (TEmpjoinSet::Joined(db, empId))
        throw TQmError(kJoined);
    // The change log records the row before it is deleted; any count other than one deleted row
    // returns false without a commit.
    TChangeLog::Deleting(db, QStringLiteral("Zpapply"), QStringLiteral("Id"), id);
    if (db.ExecSql(QStringLiteral("delete from Zpapply where Id=:Id"), {DBParam("Id", id)}) != 1)
        return false;
    // The person goes only with the last application.
    if (!PersonHasRow(db, QStringLiteral("select Id from Zpapply where EmpId=:EmpId"), empId)) {
        // The person's images and photo are deleted before the employee row, and only the employee
        // row is logged.
        const TDBParameters person{DBParam("EmpId", empId)};
        TChangeLog::Deleting(db, QStringLiteral("employee"), QStringLiteral("Id"), empId);
        db.ExecSql(QStringLiteral("delete from empimages where EmpId=:EmpId"), person);
        db.ExecSql(QStringLiteral("delete from photo where EmpId=:EmpId"), person);
        if (db.ExecSql(QStringLiteral("delete from employee where Id=:EmpId"), person) != 1)
            return false;
        if (TEmpjoinSet::Joined(db, empId)) // joined on another workstation meanwhile
            throw TQmError(kJoined);
    }
    db.Announce(QStringLiteral("employee"));
    transaction.Commit();
    return true;
}

void TZpapplySet::PrintApplicant(int empId)
{
    // Report group 28 prints the person's employee row, photo row and images, with no extra sets.
    PrintPerson(28, empId);
}

void TZpapplySet::PrintPerson(int reportGroup, int empId, const QList<TDataSet*>& more)
{
    // With no print hook, a not-available message is shown and nothing is printed.
    if (!PrintHook()) {
        ShowNotAvailable(QStringLiteral("打印"));
        return;
    }
    const TDBParameters person{DBParam("EmpId", empId)};
    TQuerySet employee;
    TQuerySet photo;
    TQuerySet images;
    // The three query sets are locals, so the hook must be done with them by the time it returns.
    // The sets in more are appended after these three, as d3 onward.
    employee.OpenSql(QStringLiteral("select * from employee where Id=:EmpId"), person);
    photo.OpenSql(QStringLiteral("select * from photo where EmpId=:EmpId"), person);
    images.OpenSql(QStringLiteral("select * from empimages where EmpId=:EmpId order by Id"), person);
    PrintHook()(reportGroup, QList<TDataSet*>{&employee.Query(), &photo.Query(), &images.Query()} + more, {});
}
