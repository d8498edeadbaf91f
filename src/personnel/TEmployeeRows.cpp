/*
 * Writes an employee's rows to the employee, empjoin, photo and empimages tables, logging each
 * change through TChangeLog. WriteEmployee inserts or updates the person from the columns
 * TEmployeeFields::WrittenColumns names, with a row-version check when the set carries RowVer, and
 * can store the photo. WriteEmployment inserts or updates the employment row under the same Id.
 * HolderOfCode and ConfirmCodeInUse find another person holding a file number. LoadImages and
 * SaveImages read and write the extra images, passing each image's State between them.
 */
#include "personnel/TEmployeeRows.h"

#include "data/TChangeLog.h"
#include "data/TDataSet.h"
#include "data/TDatabase.h"
#include "data/TMessageHandler.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "data/TTextLimits.h"
#include "personnel/TEmployeeFields.h"

#include <QSqlQuery>

namespace TEmployeeRows {

namespace {

// Any count other than 1, whether zero or several, throws with the table's name and stops the
// save.
void Require(int affected, const QString& table)
{
    if (affected != 1)
        throw TQmError(QStringLiteral("表%1保存失败").arg(table));
}

// True when the query returns any row. The statement is always bound with the id as :EmpId.
bool Exists(const QString& sql, int id)
{
    QSqlQuery q = AppDatabase().OpenQuery(sql, {DBParam("EmpId", id)});
    return q.next();
}

// Builds update Employee set Name=:Name,NickName=:NickName,... where Id=:Id from WrittenColumns.
// The parameters WriteEmployee binds under the same names fit it.
QString UpdateEmployeeSql()
{
    QStringList sets;
    for (const QString& c : TEmployeeFields::WrittenColumns())
        sets << QStringLiteral("%1=:%1").arg(c);
    return QStringLiteral("update Employee set %1 where Id=:Id").arg(sets.join(QLatin1Char(',')));
}

QString InsertEmployeeSql()
{
    const QStringList& columns = TEmployeeFields::WrittenColumns();
    QStringList values;
    for (const QString& c : columns)
        values << QLatin1Char(':') + c;
    // JoutId starts null and RowVer starts at 0. Id comes last, from the :Id parameter.
    return QStringLiteral("insert into Employee(JoutId,RowVer,%1,Id)values(null,0,%2,:Id)")
        .arg(columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

} // namespace

void WriteEmployee(TDataSet& row, const std::optional<QByteArray>& photo)
{
    TDBParameters params;
    // Every written column has to exist as a field on the row. TTextLimits checks the values
    // against the employee table's limits before any statement runs.
    for (const QString& c : TEmployeeFields::WrittenColumns())
        params << DBParam(c, row.FieldByName(c)->Value());
    TTextLimits::CheckValues(QStringLiteral("employee"), params, &row);
    TDatabase& db = AppDatabase();
    TField* idField = row.FieldByName(QStringLiteral("Id"));
    int id = idField->AsInteger();
    // An Id of zero or below marks a new person, who gets a fresh key from NewId.
    const bool insert = id <= 0;
    if (insert)
        id = db.NewId(QStringLiteral("employee"));
    params << DBParam("Id", id);
    const QString employee = QStringLiteral("employee");
    // The earlier image is read only for an update, and before the statement runs, so the log can
    // compare old and new values.
    const TChangeLog::TRowImage before =
        insert ? TChangeLog::TRowImage() : TChangeLog::RowBefore(db, employee, QStringLiteral("Id"), id, row, params);
    if (insert) {
        Require(db.ExecSql(InsertEmployeeSql(), params), QStringLiteral("employee"));
        // The new id and RowVer 0 go back into the row only after the insert succeeded, so a
        // failed insert leaves the row marked as new.
        idField->SetValue(id);
        if (TField* versionField = row.FindField(QStringLiteral("RowVer")))
            versionField->SetValue(0);
    } else if (row.FindField(QStringLiteral("RowVer"))) {
        // Saved or deleted elsewhere since this profile was read: TRecordConflict says which,
        // nothing is overwritten and the user's edits stay in the editor.
        TRecordConflict::Update(db, QStringLiteral("employee"), QStringLiteral("Id"), UpdateEmployeeSql(), params, row);
    } else {
        // Without a RowVer field the update is unconditional and only has to affect one row.
        Require(db.ExecSql(UpdateEmployeeSql(), params), QStringLiteral("employee"));
    }
    if (insert)
        TChangeLog::Inserted(db, employee, id, params);
    else
        TChangeLog::Updated(db, employee, id, before, params);
    // An absent photo leaves the stored one alone. An empty one is passed on to SavePhoto and
    // deletes it.
    if (photo)
        SavePhoto(id, *photo);
}

void WriteEmployment(TDataSet& row, bool inserted)
{
    const int id = row.FieldByName(QStringLiteral("Id"))->AsInteger();
    const QString dept = row.FieldByName(QStringLiteral("DutyDeptId"))->AsString();
    const QVariant joinDate = row.FieldByName(QStringLiteral("Joindate"))->Value();
    TDBParameters params{DBParam("Code", row.FieldByName(QStringLiteral("Code"))->Value()),
                         DBParam("BankId", row.FieldByName(QStringLiteral("BankId"))->Value()),
                         DBParam("YangBaoId", row.FieldByName(QStringLiteral("YangBaoId"))->Value()),
                         DBParam("YiBaoId", row.FieldByName(QStringLiteral("YiBaoId"))->Value()),
                         DBParam("JoinDate", joinDate),
                         DBParam("EmployType", row.FieldByName(QStringLiteral("EmployType"))->Value()),
                         DBParam("ComeFrom", row.FieldByName(QStringLiteral("ComeFrom"))->Value()),
                         DBParam("DutyDeptId", dept.isEmpty() ? QVariant() : QVariant(dept)),
                         DBParam("DutyName", row.FieldByName(QStringLiteral("DutyName"))->Value()),
                         DBParam("EmpId", id)};
    TTextLimits::CheckValues(QStringLiteral("empjoin"), params, &row);
    // The post date starts as the join date; afterwards post moves keep it.
    const bool exists = !inserted && Exists(QStringLiteral("select EmpId from empjoin where EmpId=:EmpId"), id);
    // Dutydate is bound only for the insert. The update statement never touches the stored post
    // date.
    if (!exists)
        params << DBParam("Dutydate", joinDate);
    const QString sql =
        exists ? QStringLiteral("update empjoin set Code=:Code,BankId=:BankId,YangBaoId=:YangBaoId,YiBaoId=:YiBaoId,"
                                "JoinDate=:JoinDate,EmployType=:EmployType,ComeFrom=:ComeFrom, "
                                "DutyDeptId=:DutyDeptId, DutyName=:DutyName where EmpId=:EmpId")
               : QStringLiteral("insert into empjoin(Code, BankId, YangBaoId, YiBaoId, JoinDate, EmployType, ComeFrom, "
                                "Dutydate, DutyDeptId, DutyName, EmpId)values(:Code,:BankId,:YangBaoId,:YiBaoId,"
                                ":JoinDate,:EmployType,:ComeFrom,:Dutydate,:DutyDeptId,:DutyName,:EmpId)");
    const TChangeLog::TRowImage before =
        exists ? TChangeLog::ReadRow(AppDatabase(), QStringLiteral("empjoin"), QStringLiteral("EmpId"), id)
               : TChangeLog::TRowImage();
    // Require makes a missing empjoin row on update, or a failed insert, stop the save.
    Require(AppDatabase().ExecSql(sql, params), QStringLiteral("empjoin"));
    // A new person's employment belongs to the person's 新增 row; later changes are logged.
    if (exists)
        TChangeLog::Updated(AppDatabase(), QStringLiteral("empjoin"), id, before, params);
    // Copies the new post date into the row when the set has a Dutydate field, so the editor shows
    // what was stored.
    if (TField* dutydate = row.FindField(QStringLiteral("Dutydate")); dutydate && !exists)
        dutydate->SetValue(joinDate);
}

QString HolderOfCode(const QString& code, int empId)
{
    if (code.isEmpty())
        return QString();
    // Excludes the person being edited and takes the lowest other EmpId, so the same holder is
    // named each time.
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select top 1 e.Name from empjoin d inner join employee e on e.Id=d.EmpId "
                       "where d.Code=:Code and d.EmpId<>:EmpId order by d.EmpId"),
        {DBParam("Code", code), DBParam("EmpId", empId)});
    return q.next() ? q.value(0).toString() : QString();
}

bool ConfirmCodeInUse(const QString& code, int empId)
{
    const QString holder = HolderOfCode(code, empId);
    // True without asking when no one else holds the code; otherwise the user's answer decides.
    return holder.isEmpty() ||
           MessageHandler()->Confirm(TMessageHandler::Kind::Question,
                                     QStringLiteral("档案号 %1 已被 %2 使用, 仍要保存吗?").arg(code, holder));
}

QByteArray LoadPhoto(int empId)
{
    // Ext is selected, but only the Photo column is returned. No photo row gives an empty array.
    QSqlQuery q = AppDatabase().OpenQuery(QStringLiteral("select Ext, Photo from photo where EmpId=:EmpId"),
                                          {DBParam("EmpId", empId)});
    return q.next() ? q.value(1).toByteArray() : QByteArray();
}

void SavePhoto(int empId, const QByteArray& jpeg)
{
    TDatabase& db = AppDatabase();
    // An empty array means removal. A log entry is written only if a row was actually deleted.
    if (jpeg.isEmpty()) {
        if (db.ExecSql(QStringLiteral("delete from photo where EmpId=:EmpId"), {DBParam("EmpId", empId)}) > 0)
            TChangeLog::Operation(db, TChangeLog::Action::Delete, QStringLiteral("photo"), QString::number(empId),
                                  QStringLiteral("照片已删除"), empId);
        return;
    }
    const bool exists = Exists(QStringLiteral("select EmpId from photo where EmpId=:EmpId"), empId);
    const QString sql = exists ? QStringLiteral("update photo set Ext=:Ext, Photo=:Photo where EmpId=:EmpId")
                               : QStringLiteral("insert into photo(EmpId, Ext, Photo) values (:EmpId, :Ext, :Photo)");
    // Ext is always .jpg. The image goes as a separate binary parameter beside the ordinary ones.
    Require(db.ExecSql(sql, {DBParam("EmpId", empId), DBParam("Ext", QStringLiteral(".jpg"))},
                       {TxDBParameter{QStringLiteral("Photo"), jpeg}}),
            QStringLiteral("photo"));
    TChangeLog::Operation(db, exists ? TChangeLog::Action::Update : TChangeLog::Action::Insert, QStringLiteral("photo"),
                          QString::number(empId), QStringLiteral("照片已更换 (%1 字节)").arg(jpeg.size()), empId);
}

QImage DecodeImage(const QByteArray& data)
{
    return QImage::fromData(data);
}

void LoadImages(int empId, REmpimgs& images)
{
    // Clears first, so the list ends up holding exactly this person's images in Id order, each
    // marked Unchanged.
    images.clear();
    QSqlQuery q = AppDatabase().OpenQuery(
        QStringLiteral("select Id, EmpId, Subject, Ext, Photo from empimages where EmpId=:EmpId order by Id"),
        {DBParam("EmpId", empId)});
    while (q.next()) {
        REmpimg image;
        image.Id = q.value(0).toInt();
        image.EmpId = q.value(1).toInt();
        image.Subject = q.value(2).toString();
        image.Ext = q.value(3).toString();
        image.Data = q.value(4).toByteArray();
        image.Picture = DecodeImage(image.Data);
        image.State = REmpimg::Unchanged;
        images.append(image);
    }
}

void SaveImages(int empId, REmpimgs& images)
{
    TDatabase& db = AppDatabase();
    for (REmpimg& image : images) {
        // Each image is handled by its State. Unchanged ones fall to the default branch and only
        // get the EmpId below.
        switch (image.State) {
        case REmpimg::New: {
            const int id = db.NewId(QStringLiteral("empimages"));
            Require(db.ExecSql(QStringLiteral("insert into empimages(EmpId, Subject, Ext, Photo, Id)values(:EmpId, "
                                              ":Subject, :Ext, :Photo, :Id)"),
                               {DBParam("EmpId", empId), DBParam("Subject", image.Subject), DBParam("Ext", image.Ext),
                                DBParam("Id", id)},
                               {TxDBParameter{QStringLiteral("Photo"), image.Data}}),
                    QStringLiteral("empimages"));
            // The new key goes back into the image, so a later save of the same image updates this
            // row instead of inserting it again.
            image.Id = id;
            TChangeLog::Operation(db, TChangeLog::Action::Insert, QStringLiteral("empimages"), QString::number(id),
                                  QStringLiteral("图片: %1").arg(image.Subject), empId);
            break;
        }
        case REmpimg::Changed:
            // EmpId is rewritten too, so a changed image also ends up under the person being
            // saved.
            Require(db.ExecSql(QStringLiteral("update empimages set EmpId=:EmpId, Subject=:Subject, Ext=:Ext, "
                                              "Photo=:Photo where Id=:Id"),
                               {DBParam("EmpId", empId), DBParam("Subject", image.Subject), DBParam("Ext", image.Ext),
                                DBParam("Id", image.Id)},
                               {TxDBParameter{QStringLiteral("Photo"), image.Data}}),
                    QStringLiteral("empimages"));
            TChangeLog::Operation(db, TChangeLog::Action::Update, QStringLiteral("empimages"),
                                  QString::number(image.Id), QStringLiteral("图片已更换: %1").arg(image.Subject),
                                  empId);
            break;
        case REmpimg::Removed:
            if (image.Id <= 0)
                break; // added and removed again before it was ever stored
            Require(db.ExecSql(QStringLiteral("delete from empimages where Id=:Id"), {DBParam("Id", image.Id)}),
                    QStringLiteral("empimages"));
            TChangeLog::Operation(db, TChangeLog::Action::Delete, QStringLiteral("empimages"),
                                  QString::number(image.Id), QStringLiteral("图片已删除: %1").arg(image.Subject),
                                  empId);
            break;
        default:
            break;
        }
        // Every image, whatever its state, ends up with this person's EmpId.
        image.EmpId = empId;
    }
    // Removed images leave the list and the rest become Unchanged, so saving the same list again
    // writes nothing more.
    images.removeIf([](const REmpimg& i) { return i.State == REmpimg::Removed; });
    for (REmpimg& image : images)
        image.State = REmpimg::Unchanged;
}

} // namespace TEmployeeRows
