/*
 * Keeps the register of employees on the job: employee rows with no JoutId, inner-joined with
 * their empjoin row. It opens by criteria, by key or by birthday month, and counts a month without
 * opening rows. SaveRecord and SaveCurrent write the person and employment through TEmployeeRows
 * in a transaction. SaveRecord also writes the images and reads the record back. DeleteEmployee
 * removes a person with the rows of every listed dependent table. FillCardSets builds the two
 * print datasets from one row. The departed register reuses ReadProfile, DeleteEmployee and the
 * print template.
 */
#include "personnel/TEmponSet.h"

#include "data/TChangeLog.h"
#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TRecordConflict.h"
#include "data/TTransaction.h"
#include "personnel/TDepartmentSet.h"
#include "personnel/TEmployeeFields.h"
#include "personnel/TEmployeeRows.h"
#include "personnel/TEmponWhere.h"
#include "security/TOperator.h"

#include <QSqlQuery>
#include <optional>

const QString TEmponSet::kBaseSql =
    QStringLiteral("select e.*, d.* from employee e inner join empjoin d on e.Id=d.EmpId where e.JoutId is null");

TEmponSet::TEmponSet()
{
    TEmployeeFields::AddEmployeeFields(DataSet(), true);
    TEmployeeFields::AddEmploymentFields(DataSet());
}

int TEmponSet::Open(TCustomWhere* criteria)
{
    // A criteria object of another class casts to null and opens the whole register.
    return OpenWhere(dynamic_cast<TEmponWhere*>(criteria));
}

bool TEmponSet::Delete(int id)
{
    REmployee employee;
    employee.Id = id;
    return DeleteRecord(employee);
}

int TEmponSet::OpenWhere(TEmponWhere* criteria)
{
    QString conditions;
    if (criteria) {
        criteria->FlushEdits();
        conditions = criteria->Conditions(Database());
    }
    return OpenSql(kBaseSql + QLatin1Char(' ') + conditions);
}

bool TEmponSet::OpenById(int id)
{
    // True only when the person exists, is on the job and has an employment row.
    return OpenSql(kBaseSql + QStringLiteral(" and e.Id=:Id"), {DBParam("Id", id)}) == 1;
}

int TEmponSet::OpenBirthdayMonth(int month)
{
    TEmponWhere criteria;
    // The month goes through the BirthMonth criterion, so opening and counting filter alike.
    criteria.SetValue(QStringLiteral("BirthMonth"), month);
    return OpenWhere(&criteria);
}

int TEmponSet::CountBirthdayMonth(int month)
{
    TEmponWhere criteria;
    criteria.SetValue(QStringLiteral("BirthMonth"), month);
    TDatabase& db = AppDatabase();
    // The count uses the same join and on-job condition as kBaseSql.
    QSqlQuery q = db.OpenQuery(QStringLiteral("select count(*) from employee e inner join empjoin d on e.Id=d.EmpId "
                                              "where e.JoutId is null %1")
                                   .arg(criteria.Conditions(db)));
    // An empty result counts 0.
    return q.next() ? q.value(0).toInt() : 0;
}

void TEmponSet::ReadRecords(REmployee& employee, REmpjoin& employment, REmpimgs& images)
{
    ReadProfile(DataSet(), employee, employment, images);
}

void TEmponSet::ReadProfile(const TDataSet& row, REmployee& employee, REmpjoin& employment, REmpimgs& images)
{
    TEmployeeFields::ReadEmployee(row, employee);
    TEmployeeFields::ReadEmployment(row, employment);
    // The photo and the scanned images are loaded from their own tables by the employee key, not
    // from the row.
    employee.Photo = TEmployeeRows::LoadPhoto(employee.Id);
    TEmployeeRows::LoadImages(employee.Id, images);
}

bool TEmponSet::SaveRecord(REmployee& employee, REmpjoin& employment, REmpimgs& images)
{
    if (!EditOrAppend(employee.Id))
        return false;
    TDataSet& ds = DataSet();
    TEmployeeFields::WriteEmployee(ds, employee);
    TEmployeeFields::WriteEmployment(ds, employment);
    // The transaction works on a copy of the images, so a failed save leaves the caller's list and
    // its states as they were.
    REmpimgs saved = images;
    // A conflict goes on to the editor, which says why and offers the stored values.
    const bool written = WriteEdit([&] {
        TTransaction transaction(Database());
        TEmployeeRows::WriteEmployee(ds, employee.Photo);
        // A key of 0 or less in the record marks a new person. The employment write is then told
        // the employee row was just inserted and looks for no employment row.
        TEmployeeRows::WriteEmployment(ds, employee.Id <= 0);
        // The key is read from the cache, because for a new person WriteEmployee has just put the
        // new key there.
        TEmployeeRows::SaveImages(ds.FieldByName(QStringLiteral("Id"))->AsInteger(), saved);
        Database().Announce(QStringLiteral("employee"), ds.FieldByName(QStringLiteral("Id"))->AsInteger(), this);
        transaction.Commit();
        return true;
    });
    if (!written)
        return false;
    PostEdits();
    // The record is read back from the posted row, which gives a new person the key it was stored
    // under. The photo is reloaded from its table.
    TEmployeeFields::ReadEmployee(ds, employee);
    TEmployeeFields::ReadEmployment(ds, employment);
    employee.Photo = TEmployeeRows::LoadPhoto(employee.Id);
    images = saved;
    return true;
}

bool TEmponSet::SaveCurrent()
{
    TDataSet& ds = DataSet();
    // A row in browse state is put into edit so that FlushEdits and the writes have an edit to
    // work on.
    if (ds.GetState() == TDataSet::State::Browse)
        ds.Edit();
    FlushEdits();
    try {
        // Inside the caller's transaction (the import) the row takes no savepoint of its own:
        // a failure stops the caller, whose transaction then leaves nothing of any row. That
        // saves two of the four round trips of a row on a server.
        std::optional<TTransaction> own;
        if (Database().TransLevel() == 0)
            own.emplace(Database());
        // Whether this is an insert is decided before WriteEmployee, which replaces a missing key
        // with the new one.
        const bool inserting = ds.FieldByName(QStringLiteral("Id"))->AsInteger() <= 0;
        // No photo is given, so the photo table is left as it is.
        TEmployeeRows::WriteEmployee(ds, std::nullopt);
        TEmployeeRows::WriteEmployment(ds, inserting);
        Database().Announce(QStringLiteral("employee"), ds.FieldByName(QStringLiteral("Id"))->AsInteger(), this);
        if (own)
            own->Commit();
    } catch (const TQmError& e) {
        // Only TQmError is caught here. The cache edits are cancelled and the error shown, and the
        // row is not posted.
        CancelEdits();
        ShowError(e);
        return false;
    }
    PostEdits();
    return true;
}

bool TEmponSet::Step(bool forward, REmployee& employee, REmpjoin& employment, REmpimgs& images)
{
    // When there is no row to move to, the records are left as they were.
    if (!MoveFrom(employee.Id, forward))
        return false;
    ReadRecords(employee, employment, images);
    return true;
}

bool TEmponSet::PriorRecord(REmployee& employee, REmpjoin& employment, REmpimgs& images)
{
    return Step(false, employee, employment, images);
}

bool TEmponSet::NextRecord(REmployee& employee, REmpjoin& employment, REmpimgs& images)
{
    return Step(true, employee, employment, images);
}

bool TEmponSet::DeleteRecord(const REmployee& employee)
{
    if (!DataSet().Active() || !DataSet().Locate(QStringLiteral("Id"), employee.Id))
        return false;
    if (!DeleteEmployee(employee))
        return false;
    DataSet().Delete();
    return true;
}

bool TEmponSet::FetchEmployee(int id, int direction, REmpimgs& images, REmpjoin& employment, REmployee& employee)
{
    TEmponSet set;
    // At most one on-job person is returned: the one with this key or its neighbour in the
    // direction asked.
    if (set.OpenSql(QStringLiteral("select top 1 e.*, d.* from employee e inner join empjoin d on e.Id=d.EmpId "
                                   "where e.JoutId is null") +
                        KeyStepCondition(QStringLiteral("e.Id"), direction),
                    {DBParam("Id", id)}) == 0)
        return false;
    set.ReadRecords(employee, employment, images);
    return true;
}

bool TEmponSet::DeleteEmployee(const REmployee& employee)
{
    // The right is checked before the transaction starts.
    CurrentOperator().CheckRight(10);
    TDatabase& db = AppDatabase();
    const TDBParameters byEmployee{DBParam("EmpId", employee.Id)};
    // A failure says so once, as a 删除 failure, and ends the user's action (the window shows no second message).
    TTransaction transaction(db);
    // The employee row image is logged before any delete.
    TChangeLog::Deleted(db, QStringLiteral("employee"), employee.Id,
                        TChangeLog::ReadRow(db, QStringLiteral("employee"), QStringLiteral("Id"), employee.Id));
    // Dependent rows go first; their counts are not checked, so a person without contracts, tests
    // and so on deletes the same way. empback is cleared before empjout because its subquery finds
    // the dimissions through empjout.
    for (const char* sql : {"delete from certificates where EmpId=:EmpId", "delete from contracts where EmpId=:EmpId",
                            "delete from tests where EmpId=:EmpId", "delete from empimages where EmpId=:EmpId",
                            "delete from Zpapply where EmpId=:EmpId", "delete from empjoin where EmpId=:EmpId",
                            "delete from empback where JoutId in (select Id from empjout where EmpId=:EmpId)",
                            "delete from empjout where EmpId=:EmpId", "delete from photo where EmpId=:EmpId",
                            "delete from postmove where EmpId=:EmpId", "delete from vacation where EmpId=:EmpId",
                            "delete from rewards where EmpId=:EmpId", "delete from Trains where TrnEmpid=:EmpId"})
        db.ExecSql(QString::fromLatin1(sql), byEmployee);
    // Only the employee row itself must exist. When it does not, the whole transaction fails with
    // the message.
    if (db.ExecSql(QStringLiteral("delete from employee where Id=:Id"), {DBParam("Id", employee.Id)}) != 1)
        throw TQmError(QStringLiteral("删除失败, 该职员可能已被其他用户删除."));
    db.Announce(QStringLiteral("employee"), employee.Id);
    transaction.Commit();
    return true;
}

bool TEmponSet::FillPrintSets(int id, TDataSet& card, TDataSet& images)
{
    return FillPrintSetsIn<TEmponSet>(id, card, images);
}

void TEmponSet::FillCardSets(const TDataSet& row, TDataSet& card, TDataSet& images)
{
    REmployee employee;
    REmpjoin employment;
    REmpimgs scanned;
    ReadProfile(row, employee, employment, scanned);
    card.Close();
    card.ClearFields();
    // The card shows the memos the list hides, and the department by its path beside its code.
    const bool withPath = !row.FindField(QStringLiteral("DutyDeptPath"));
    for (int f = 0; f < row.FieldCount(); ++f) {
        const TField* field = row.Field(f);
        // Photo is skipped here and added last as a blob, filled from the photo table and not from
        // the row.
        if (field->FieldName().compare(QStringLiteral("Photo"), Qt::CaseInsensitive) == 0)
            continue;
        card.AddField(field->Kind(), field->FieldName(), field->Size(),
                      field->Visible() || field->Kind() == TFieldKind::Memo, field->DisplayLabel());
        if (withPath && field->FieldName().compare(QStringLiteral("DutyDeptId"), Qt::CaseInsensitive) == 0)
            card.AddField(TFieldKind::WideString, QStringLiteral("DutyDeptPath"), 100, true, QStringLiteral("部门"));
    }
    card.AddField(TFieldKind::Blob, QStringLiteral("Photo"), -1, true, QStringLiteral("照片"));
    card.CreateDataSet();
    card.Append();
    // Values are copied by field name. Blob fields are skipped, so the photo comes only from the
    // photo table.
    for (int f = 0; f < row.FieldCount(); ++f)
        if (TField* target = card.FindField(row.Field(f)->FieldName()); target && target->Kind() != TFieldKind::Blob)
            card.SetCurrentValue(target->Index(), row.CurrentValue(f));
    if (withPath)
        if (TField* path = card.FindField(QStringLiteral("DutyDeptPath")))
            card.SetCurrentValue(path->Index(), employment.DutyDeptPath.isEmpty()
                                                    ? Departments().PathOf(employment.DutyDeptId)
                                                    : employment.DutyDeptPath);
    // With an empty photo, the card's photo stays null.
    if (!employee.Photo.isEmpty())
        card.SetCurrentValue(card.FieldByName(QStringLiteral("Photo"))->Index(), employee.Photo);
    card.Post();

    images.Close();
    images.ClearFields();
    images.AddField(TFieldKind::WideString, QStringLiteral("Subject"), 30, true, QStringLiteral("标题"));
    images.AddField(TFieldKind::Blob, QStringLiteral("Picture"), -1, true, QStringLiteral("图片"));
    images.CreateDataSet();
    // Each scanned image becomes one row. Column 0 is Subject and column 1 is Picture, as defined
    // above.
    for (const REmpimg& image : scanned) {
        images.Append();
        images.SetCurrentValue(0, image.Subject);
        images.SetCurrentValue(1, image.Data);
        images.Post();
    }
    // Moving back to the first image row leaves the set ready to be printed from the top.
    images.First();
}
