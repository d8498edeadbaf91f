#pragma once

#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"
#include "personnel/forms/TFinderPickerFrm.h"

#include <QDate>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <utility>

class TEmponSet;
class TFinderFra;

// "在职查找": the search panel, the employees on the job (read-only, layout 13), "确定" and
// "取消"; the callback gets the current employee with his employment (QDialog::Accepted
// closes the dialog).
class TEmpPickFrm : public TFinderPickerFrm<TEmponSet, TFinderFra, REmployee, REmpjoin>
{
    Q_OBJECT
public:
    explicit TEmpPickFrm(PickCallback onPick, QWidget* parent = nullptr);
    ~TEmpPickFrm() override;

protected:
    int HandOver() override;
};

// Shows the picker modally; true when the callback's answer closed it with OK.
bool PickEmployee(TEmpPickFrm::PickCallback onPick, QWidget* parent = nullptr);
// The employee picked with his employment; none when the user gave up.
std::optional<std::pair<REmployee, REmpjoin>> PickedEmployee(QWidget* parent = nullptr);

// Picks an on-job employee into a record with the members EmpId, EmpCode and EmpName (the
// records of the modules about employees); false when the user gave up.
template <typename R> bool PickEmployeeInto(R& record, QWidget* parent = nullptr)
{
    return PickEmployee(
        [&record](const REmployee& employee, const REmpjoin& employment) {
            record.EmpId = employee.Id;
            record.EmpCode = employment.Code;
            record.EmpName = employee.Name;
            return int(QDialog::Accepted);
        },
        parent);
}

// A new record of an employee picked on the job (as PickEmployeeInto) whose date members
// listed in `today` hold today's date; the record is left as it was when the user gave up.
template <typename R>
bool PickEmployeeInto(R& record, std::initializer_list<QVariant R::*> today, QWidget* parent = nullptr)
{
    R fresh;
    if (!PickEmployeeInto(fresh, parent))
        return false;
    for (QVariant R::*date : today)
        fresh.*date = QDate::currentDate();
    record = fresh;
    return true;
}
