#pragma once

#include "personnel/REmpjoin.h"
#include "personnel/REmployee.h"
#include "ui/forms/TPickerFrm.h"

#include <QDate>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

class TEmponSet;
class TFinderFra;

// "在职查找": the search panel, the found employees (read-only, layout 13), "确定" and
// "取消". "确定" and a double click hand the current employee to the callback, whose answer
// becomes the dialog's result (QDialog::Accepted closes it). Empty until the first search.
class TEmpPickFrm : public TPickerFrm
{
    Q_OBJECT
public:
    using PickCallback = std::function<int(const REmployee&, const REmpjoin&)>;

    explicit TEmpPickFrm(PickCallback onPick, QWidget* parent = nullptr);
    ~TEmpPickFrm() override;

    TFinderFra* Finder() const { return m_finder; }
    TEmponSet& Set() const { return *m_set; }

protected:
    int HandOver() override;

private:
    PickCallback m_onPick;
    std::unique_ptr<TEmponSet> m_set;
    TFinderFra* m_finder;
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
