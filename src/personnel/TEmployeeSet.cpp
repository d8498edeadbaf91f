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
    return OpenSql(QStringLiteral("select *, Year(%1)-Year(Birthday) as Age from employee where Id=:Id")
                       .arg(Database().NowFunction()),
                   {DBParam("Id", id)}) == 1;
}

bool TEmployeeSet::SaveRecord(REmployee& employee)
{
    if (!EditOrAppend(employee.Id))
        return false;
    TDataSet& ds = DataSet();
    TEmployeeFields::WriteEmployee(ds, employee);
    try {
        TTransaction transaction(Database());
        TEmployeeRows::WriteEmployee(ds, employee.Photo);
        transaction.Commit();
    } catch (const TQmError& e) {
        CancelEdits();
        ShowInfo(e.Message());
        return false;
    }
    PostEdits();
    TEmployeeFields::ReadEmployee(ds, employee);
    employee.Photo = TEmployeeRows::LoadPhoto(employee.Id);
    return true;
}
