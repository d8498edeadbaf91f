/*
 * Loads, saves and fetches single rows of the employee table for recruitment and joining. OpenById
 * fills the cached row and ReadRecord copies it into an REmployee, taking the photo from its own
 * table. SaveRecord wraps WriteRecord in a transaction and reports a TQmError to the user.
 * WriteRecord writes the cache fields, then the database rows, and only then posts the cache and
 * reads the record back. FetchPerson works through a temporary set, so the caller's cache is
 * untouched.
 */
#include "personnel/TEmployeeSet.h"

#include "data/TDatabase.h"
#include "data/TMessages.h"
#include "data/TQmError.h"
#include "data/TTransaction.h"
#include "personnel/TEmployeeFields.h"
#include "personnel/TEmployeeRows.h"

TEmployeeSet::TEmployeeSet()
{
    TEmployeeFields::AddEmployeeFields(DataSet(), false);
}

bool TEmployeeSet::OpenById(int id)
{
    // Age only subtracts calendar years, so a person born in the last month of a year counts one
    // year older from the first day of the next. The result is true only when exactly one row
    // comes back.
    return OpenSql(QStringLiteral("select *, Year(%1)-Year(Birthday) as Age from employee where Id=:Id")
                       .arg(Database().NowFunction()),
                   {DBParam("Id", id)}) == 1;
}

void TEmployeeSet::ReadRecord(REmployee& employee) const
{
    TEmployeeFields::ReadEmployee(DataSet(), employee);
    employee.Photo = TEmployeeRows::LoadPhoto(employee.Id);
}

bool TEmployeeSet::SaveRecord(REmployee& employee)
{
    try {
        TTransaction transaction(Database());
        // Commit is reached only when WriteRecord returns. A TQmError skips it and becomes a false
        // result.
        WriteRecord(employee);
        transaction.Commit();
    } catch (const TQmError& e) {
        // A silent error still fails the save, but no message is shown.
        if (!e.Silent())
            ShowError(e);
        return false;
    }
    return true;
}

void TEmployeeSet::WriteRecord(REmployee& employee)
{
    // When the person's row cannot be put into edit or append, nothing is written.
    if (!EditOrAppend(employee.Id))
        throw TQmError::Abort(QStringLiteral("person not cached"));
    TDataSet& ds = DataSet();
    try {
        TEmployeeFields::WriteEmployee(ds, employee);
        TEmployeeRows::WriteEmployee(ds, employee.Photo);
    } catch (...) {
        // Undoing the cache edits before rethrowing keeps the cached row equal to the stored one
        // whatever the failure.
        CancelEdits();
        throw;
    }
    PostEdits();
    // Reading back after the post gives the record the key of a newly inserted row and the photo
    // as stored.
    ReadRecord(employee);
}

bool TEmployeeSet::FetchPerson(int id, REmployee& employee)
{
    TEmployeeSet set;
    if (!set.OpenById(id))
        return false;
    set.ReadRecord(employee);
    return true;
}
